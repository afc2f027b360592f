// The first top-level scene. The title side's parent scene opens the game; until the scenes are part of the
// game there is none, and the main loop runs over whatever scene a test or the scenario runner puts into the
// holder (an empty holder runs frames with nothing to update or draw).
#include "app/CurrentScene.h"

Child* CreateFirstScene() { return nullptr; }
