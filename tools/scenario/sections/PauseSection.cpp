// Dump section "pause": the pause screen's confirmation panel (open, zoom, whether Yes and No are shown), the
// hover values of its four buttons (resume, title, yes, no) and the exit fade's alpha (null until Yes); null on
// any other scene.
#include "ScenarioRegistry.h"
#include "scene/Pause.h"

namespace scenario {

namespace {

const RegisterDumpSection pauseSection(
    "pause",
    [](JsonWriter& json) {
        const auto* pause = dynamic_cast<const Pause*>(CurrentChildScene());
        if (!pause) {
            json.Null();
            return;
        }
        json.BeginObject();
        json.Key("panelOpen").Value(pause->IsPanelOpen());
        json.Key("zoom").Value(pause->GetZoom());
        json.Key("questionShown").Value(pause->IsQuestionShown());
        json.Key("hover").BeginArray();
        json.Value(pause->GetResumeHover()).Value(pause->GetTitleHover());
        json.Value(pause->GetYesHover()).Value(pause->GetNoHover());
        json.EndArray();
        json.Key("exitFade");
        if (const Fade* exit = pause->GetFade()) {
            json.Value(exit->GetAlpha());
        } else {
            json.Null();
        }
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
