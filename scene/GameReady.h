// GameReady: the mission side's ready scene: it loads the game world for the stage chosen on the stage-select
// screen (ReadyScene.h) and then hands over to the mission's first scene.
#pragma once

#include "scene/GameChild.h"
#include "scene/GameParent.h"
#include "scene/ReadyScene.h"

class GameReady : public ReadyScene<GameParent, GameChild> {
protected:
    SceneBase* CreateFirstScene() override;
};
