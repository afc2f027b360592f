// The mission side's ready scene.
#include "scene/GameReady.h"

#include "scene/GameWorld.h"
#include "scene/MissionStart.h"

SceneBase* GameReady::CreateFirstScene() { return new MissionStart; }
