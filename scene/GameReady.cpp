// The mission side's ready scene.
#include "scene/GameReady.h"

#include "scene/GameWorld.h"

SceneBase* GameReady::CreateFirstScene() {
    // SEAM(scenes): return new MissionStart;  (until the mission scenes exist the loaded world waits here)
    return nullptr;
}
