// The play scene.
#include "scene/Play.h"

#include "combat/interfaces/GameInfo.h"
#include "engine/input/Input.h"
#include "platform/os/KeyState.h"
#include "scene/GameWorld.h"
#include "scene/MissionComplete.h"
#include "scene/MissionFailed.h"
#include "scene/Pause.h"

Play::Play() : clickSound_(GetClickSound()) { CentreSystemCursor(); }

Play::~Play() = default;

SceneBase* Play::Update(GameParent&) {
    if (Input::GetKey(plat::key::kEscape) == Input::kPressed) {
        // The new scene is built while this one still exists; the parent deletes this one after
        // Update returns.
        auto* pause = new Pause;
        PlayClick(clickSound_);
        return pause;
    }
    // Complete wins over failed when both were raised in the same frame.
    const GameInfo& info = GameInfo::GetInstance();
    // Tested before the world runs, so a flag raised during GameWorld's update takes effect one
    // update later, and the frame that raised it is still drawn by this scene.
    if (info.missionComplete) return new MissionComplete;
    if (info.missionFailed) return new MissionFailed;
    GameWorld::GetInstance().Update();
    return this;
}

void Play::Draw(GameParent&) { GameWorld::GetInstance().Draw(); }
