// The title side's ready scene.
#include "scene/TitleReady.h"

#include "scene/Title.h"
#include "scene/TitleWorld.h"

SceneBase* TitleReady::CreateFirstScene() { return new Title; }
