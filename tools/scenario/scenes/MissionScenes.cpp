// Test scenes that start a mission without the title and the stage select:
//   mission stage01|stage02|stage03    the mission's parent scene, loading the stage as the stage select does;
//   completed stage01|stage02|stage03  the same, with the mission-complete flag raised in the first frame of the
//                                      play scene, so that the mission-complete screen follows at once.
#include <string>

#include "scene/GameParent.h"
#include "scene/GameReady.h"
#include "scene/GameWorld.h"
#include "ScenarioRegistry.h"
#include "combat/interfaces/GameInfo.h"
#include "scene/Play.h"

namespace scenario {

namespace {

class CompletedMission : public GameParent {
public:
    bool raised = false;
};

Child* StartMission(const std::string& stageKey) {
    GameInfo::GetInstance().stageKey = stageKey;
    return new GameParent;
}

Child* StartCompletedMission(const std::string& stageKey) {
    GameInfo::GetInstance().stageKey = stageKey;
    return new CompletedMission;
}

const bool registered = [] {
    for (const char* stage : {"stage01", "stage02", "stage03"}) {
        const std::string key = stage;
        RegisterTestScene("mission " + key, [key] { return StartMission(key); });
        RegisterTestScene("completed " + key, [key] { return StartCompletedMission(key); });
    }
    return true;
}();

const RegisterFrameObserver raiseComplete([] {
    auto* mission = dynamic_cast<CompletedMission*>(const_cast<Child*>(CurrentTopLevelScene()));
    if (!mission || mission->raised || !dynamic_cast<const Play*>(mission->GetChild())) return;
    GameInfo::GetInstance().missionComplete = 1;
    mission->raised = true;
});

}  // namespace

}  // namespace scenario
