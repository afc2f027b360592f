// The first top-level scene: the title side's parent, whose ready scene shows the loading screen while the
// title world loads, then the title menu.
#include "app/CurrentScene.h"
#include "scene/TitleParent.h"

Child* CreateFirstScene() { return new TitleParent; }
