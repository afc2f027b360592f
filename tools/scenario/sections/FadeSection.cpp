// Dump section "fade": the alpha and state code of the current child scene's fade (null without one).
#include "ScenarioRegistry.h"
#include "scene/GameChild.h"
#include "scene/TitleChild.h"

namespace scenario {

namespace {

const Fade* FadeOf(const SceneBase* child) {
    if (const auto* title = dynamic_cast<const TitleChild*>(child)) return title->GetFade();
    if (const auto* game = dynamic_cast<const GameChild*>(child)) return game->GetFade();
    return nullptr;
}

const RegisterDumpSection fadeSection(
    "fade",
    [](JsonWriter& json) {
        const Fade* fade = FadeOf(CurrentChildScene());
        if (!fade) {
            json.Null();
            return;
        }
        json.BeginObject();
        json.Key("alpha").Value(fade->GetAlpha());
        json.Key("state").Value(static_cast<int>(fade->GetState()));
        json.EndObject();
    },
    DuringLoad::Read);

}  // namespace

}  // namespace scenario
