// Dump section "missionStart": the intro's strip (its x on screen), band (its width on screen and alpha),
// banner alpha, pulse count and the number of mission-text bytes typed so far; null on any other scene.
#include "ScenarioRegistry.h"
#include "scene/MissionStart.h"

namespace scenario {

namespace {

const RegisterDumpSection missionStartSection(
    "missionStart",
    [](JsonWriter& json) {
        const auto* intro = dynamic_cast<const MissionStart*>(CurrentChildScene());
        if (!intro) {
            json.Null();
            return;
        }
        json.BeginObject();
        json.Key("stripX").Value(intro->GetStripOffset());
        json.Key("bandWidth").Value(2 * intro->GetBandGrowth());
        json.Key("bandAlpha").Value(intro->GetBandAlpha());
        json.Key("bannerAlpha").Value(intro->GetBannerAlpha());
        json.Key("pulse").Value(intro->GetPulseCounter());
        json.Key("typed").Value(intro->GetTypedLength());
        json.Key("typedText").Value(intro->GetTypedText());
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
