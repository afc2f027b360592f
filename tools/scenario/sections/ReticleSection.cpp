// Dump sections "reticle" and "alerts": the player's aim reticle (null without one): the drawn rectangle (grown
// by the hit marker), the colour as ARGB, the alpha, the hit marker's size and strength, whether it shows,
// whether the overheat blinks it and its blink counter; and the hit-direction alerts (null without the overlay),
// oldest first, each with its angle in degrees, strength and alpha.
#include "ScenarioRegistry.h"
#include "combat/hud/AlignmentManager.h"
#include "combat/hud/ScreenAlertByHit.h"
#include "combat/player/PlayerManager.h"

namespace scenario {

namespace {

const RegisterDumpSection reticleSection("reticle", [](JsonWriter& json) {
    const AlignmentManager* reticle = PlayerManager::GetInstance().GetReticle();
    if (!reticle) {
        json.Null();
        return;
    }
    const AlignmentManager::Rect drawn = reticle->GetDrawnRect();
    json.BeginObject();
    json.Key("rect").BeginArray().Value(drawn.x).Value(drawn.y).Value(drawn.width).Value(drawn.height).EndArray();
    json.Key("color").Value(static_cast<std::int64_t>(reticle->GetDrawnColor()));
    json.Key("alpha").Value(reticle->GetAlpha());
    json.Key("hitSize").Value(reticle->GetHitSize());
    json.Key("hitStrength").Value(reticle->GetHitStrength());
    json.Key("visible").Value(reticle->IsVisible());
    json.Key("overheat").Value(reticle->IsOverheated());
    json.Key("blinkCounter").Value(reticle->GetBlinkCounter());
    json.EndObject();
});

const RegisterDumpSection alertsSection("alerts", [](JsonWriter& json) {
    const ScreenAlertByHit* alerts = PlayerManager::GetInstance().GetAlerts();
    if (!alerts) {
        json.Null();
        return;
    }
    json.BeginArray();
    for (const auto& alert : alerts->GetAlerts()) {
        json.BeginObject();
        json.Key("angle").Value(alert->angle);
        json.Key("strength").Value(alert->strength);
        json.Key("alpha").Value(alert->alpha);
        json.EndObject();
    }
    json.EndArray();
});

}  // namespace

}  // namespace scenario
