// Dump section "world": the mission world of a GameParent (null on the title side): the stage key, how many
// world updates have run since the mission's first scene began, whether there is a player, the enemies of the
// live and spawn lists, and the mission flags. A frame updated the world when the mission scene that ran it was
// the intro or the mission-complete screen (both update it in every frame), or was the play scene and stayed
// (play does not update the world in the frame it leaves); the ready, pause and mission-failed scenes never
// update it.
#include <cstdint>
#include <string>

#include "GameParents.h"
#include "ScenarioRegistry.h"
#include "combat/enemies/EnemyManager.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/PlayerManager.h"

namespace scenario {

namespace {

struct WorldFrames {
    const Child* parent = nullptr;
    const SceneBase* child = nullptr;  // the child after the last frame; compared, never followed
    std::string childClass;
    std::int64_t updates = 0;
};

WorldFrames& Counted() {
    static WorldFrames counted;
    return counted;
}

bool UpdatedTheWorld(const std::string& ranClass, bool stayed) {
    if (ranClass == "MissionStart" || ranClass == "MissionComplete") return true;
    return ranClass == "Play" && stayed;
}

const RegisterFrameObserver worldFrames([] {
    WorldFrames& counted = Counted();
    const Child* top = CurrentTopLevelScene();
    const SceneBase* child = CurrentChildScene();
    if (top != counted.parent) {
        counted = WorldFrames{top, child, SceneClassName(child), 0};
        return;
    }
    if (UpdatedTheWorld(counted.childClass, child == counted.child)) ++counted.updates;
    counted.child = child;
    counted.childClass = SceneClassName(child);
});

const RegisterDumpSection worldSection("world", [](JsonWriter& json) {
    if (!dynamic_cast<const GameParent*>(CurrentTopLevelScene())) {
        json.Null();
        return;
    }
    const GameInfo& info = GameInfo::GetInstance();
    json.BeginObject();
    json.Key("stageKey").Value(info.stageKey);
    json.Key("updates").Value(Counted().updates);
    json.Key("players").Value(PlayerManager::GetInstance().GetPlayer() ? 1 : 0);
    const EnemyManager& enemies = EnemyManager::GetInstance();
    json.Key("liveEnemies").Value(static_cast<std::int64_t>(enemies.GetLiveList().size()));
    json.Key("spawnedEnemies").Value(static_cast<std::int64_t>(enemies.GetSpawnList().size()));
    json.Key("missionFailed").Value(static_cast<std::int64_t>(info.missionFailed));
    json.Key("missionComplete").Value(static_cast<std::int64_t>(info.missionComplete));
    json.EndObject();
});

}  // namespace

}  // namespace scenario
