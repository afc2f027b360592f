// GameParent: the top-level scene of one mission (mission start, play, pause, mission complete, mission
// failed). Made by the stage-select screen once its fade to black has ended; it releases the game world when
// it is made and when it goes, and its ready scene loads the chosen mission's world on the loading thread.
#pragma once

#include "scene/GameChild.h"
#include "scene/ParentScene.h"

class GameReady;
class GameWorld;

class GameParent : public ParentScene<GameParent, GameChild, GameReady, GameWorld> {
public:
    GameParent();
    ~GameParent() override;
};
