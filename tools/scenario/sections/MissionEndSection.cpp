// Dump section "missionEnd": the closing screen of a mission. For MissionComplete: its update count, the
// veil's alpha, state and grey, the banner's alpha and zoom; for MissionFailed: the dark veil's alpha, the
// caption's alpha (as the banner) and the letterbox gap. Both with the exit fade's alpha (null until a click)
// and the application's frame period. Null on any other scene.
#include "ScenarioRegistry.h"
#include "engine/core/ApplicationState.h"
#include "scene/MissionComplete.h"
#include "scene/MissionFailed.h"

namespace scenario {

namespace {

void WriteFadeAlpha(JsonWriter& json, const Fade* fade) {
    if (fade) {
        json.Value(fade->GetAlpha());
    } else {
        json.Null();
    }
}

void WriteComplete(JsonWriter& json, const MissionComplete& complete) {
    json.Key("scene").Value("MissionComplete");
    json.Key("frames").Value(complete.GetFrameCounter());
    json.Key("veilAlpha").Value(complete.GetVeil()->GetAlpha());
    json.Key("veilState").Value(static_cast<int>(complete.GetVeil()->GetState()));
    json.Key("veilGrey").Value(complete.GetVeilGrey());
    json.Key("bannerAlpha").Value(complete.GetBannerAlpha());
    json.Key("zoom").Value(complete.GetZoom());
    json.Key("exitFade");
    WriteFadeAlpha(json, complete.GetExitFade());
}

void WriteFailed(JsonWriter& json, const MissionFailed& failed) {
    json.Key("scene").Value("MissionFailed");
    json.Key("veilAlpha").Value(failed.GetDarkVeil()->GetAlpha());
    json.Key("bannerAlpha").Value(failed.GetCaptionAlpha());
    json.Key("gap").Value(failed.GetGap());
    json.Key("exitFade");
    WriteFadeAlpha(json, failed.GetExitFade());
}

const RegisterDumpSection missionEndSection(
    "missionEnd",
    [](JsonWriter& json) {
        const SceneBase* child = CurrentChildScene();
        const auto* complete = dynamic_cast<const MissionComplete*>(child);
        const auto* failed = dynamic_cast<const MissionFailed*>(child);
        if (!complete && !failed) {
            json.Null();
            return;
        }
        json.BeginObject();
        if (complete) WriteComplete(json, *complete);
        if (failed) WriteFailed(json, *failed);
        json.Key("framePeriod").Value(ApplicationState::GetInstance().GetFramePeriod());
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
