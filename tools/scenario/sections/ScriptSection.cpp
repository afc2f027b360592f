// Dump section "script": the stage script of the current map (null on the title map and without a map): the
// step index, the release count and the enemy rows still queued; stage 2 adds its idle-frame counter, boss phase
// and music volume, stage 3 its frame counter and how many of its gas tanks have broken.
#include "ScenarioRegistry.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"
#include "map/MapStage01.h"
#include "map/MapStage02.h"
#include "map/MapStage03.h"

#include <algorithm>

namespace scenario {

namespace {

void WriteCommon(JsonWriter& json, const MapBase& map, std::int32_t step) {
    json.Key("step").Value(step);
    json.Key("releaseCount").Value(map.GetReleaseCount());
    json.Key("queuedRows").Value(static_cast<std::int64_t>(map.GetEnemyLines().size()));
}

const RegisterDumpSection scriptSection("script", [](JsonWriter& json) {
    const MapBase* map = MapHolder::GetInstance().GetMap();
    if (const auto* stage1 = dynamic_cast<const MapStage01*>(map)) {
        json.BeginObject();
        json.Key("stage").Value(1);
        WriteCommon(json, *stage1, stage1->GetStepIndex());
        json.EndObject();
    } else if (const auto* stage2 = dynamic_cast<const MapStage02*>(map)) {
        json.BeginObject();
        json.Key("stage").Value(2);
        WriteCommon(json, *stage2, stage2->GetStepIndex());
        json.Key("idleFrames").Value(stage2->GetIdleFrames());
        json.Key("bossPhase").Value(stage2->GetBossPhase());
        json.Key("musicVolume").Value(stage2->GetMusicVolume());
        json.EndObject();
    } else if (const auto* stage3 = dynamic_cast<const MapStage03*>(map)) {
        json.BeginObject();
        json.Key("stage").Value(3);
        WriteCommon(json, *stage3, stage3->GetStepIndex());
        json.Key("frameCounter").Value(stage3->GetFrameCounter());
        const auto& tanks = stage3->GetGasTanks();
        json.Key("gasTanks").Value(static_cast<std::int64_t>(tanks.size()));
        json.Key("gasTanksBroken")
            .Value(static_cast<std::int64_t>(std::count_if(tanks.begin(), tanks.end(), [](const auto& tank) {
                return (tank->flags & MapObjectFlag::kBroken) != 0;
            })));
        json.EndObject();
    } else {
        json.Null();
    }
});

}  // namespace

}  // namespace scenario
