// Dump section "banner": stage 2's boss warning banner while it shows (null otherwise, and on other maps): its
// phase ("fading in", "holding", "fading out", "ended"), the red tint's alpha (the fade's), the caption's and the
// edge strips' alphas, the hidden part of the black bands and the pulse counter.
#include "ScenarioRegistry.h"
#include "map/MapHolder.h"
#include "map/MapStage02.h"
#include "map/Warning.h"

namespace scenario {

namespace {

const char* PhaseName(Warning::Phase phase) {
    switch (phase) {
        case Warning::Phase::FadingIn: return "fading in";
        case Warning::Phase::Holding: return "holding";
        case Warning::Phase::FadingOut: return "fading out";
        case Warning::Phase::Ended: return "ended";
    }
    return "";
}

const RegisterDumpSection bannerSection("banner", [](JsonWriter& json) {
    const auto* stage = dynamic_cast<const MapStage02*>(MapHolder::GetInstance().GetMap());
    const Warning* warning = stage ? stage->GetWarning() : nullptr;
    if (!warning) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("phase").Value(PhaseName(warning->GetPhase()));
    json.Key("alpha").Value(warning->GetTintAlpha());
    json.Key("textAlpha").Value(static_cast<int>(warning->GetTextAlpha()));
    json.Key("edgeAlpha").Value(static_cast<int>(warning->GetEdgeAlpha()));
    json.Key("bandGap").Value(static_cast<int>(warning->GetBandGap()));
    json.Key("pulseCounter").Value(static_cast<int>(warning->GetPulseCounter()));
    json.EndObject();
});

}  // namespace

}  // namespace scenario
