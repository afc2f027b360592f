// Dump section "mission": the mission-state record (GameInfo) field by field, in its order: the mission text,
// the stage key and the failed and complete flags.
#include "ScenarioRegistry.h"
#include "combat/interfaces/GameInfo.h"

namespace scenario {

namespace {

const RegisterDumpSection missionSection("mission", [](JsonWriter& json) {
    const GameInfo& info = GameInfo::GetInstance();
    json.BeginObject();
    json.Key("missionText").Value(info.missionText);
    json.Key("stageKey").Value(info.stageKey);
    json.Key("missionFailed").Value(static_cast<std::int64_t>(info.missionFailed));
    json.Key("missionComplete").Value(static_cast<std::int64_t>(info.missionComplete));
    json.EndObject();
});

}  // namespace

}  // namespace scenario
