// Dump section "effects": the script's effects (ScenarioEffects.h): live explosions and their splinters, live
// particles by kind, and the quads queued in the quad batch's alpha and additive lists.
#include "ScenarioEffects.h"
#include "ScenarioRegistry.h"
#include "engine/graphics/QuadBatch.h"

namespace scenario {

namespace {

const RegisterDumpSection effectsSection("effects", [](JsonWriter& json) {
    const ScenarioEffectCounts counts = CountScenarioEffects();
    json.BeginObject();
    json.Key("explosions").Value(counts.liveExplosions);
    json.Key("splinters").Value(counts.splinters);
    json.Key("particles").BeginObject();
    for (const auto& [kind, n] : counts.particles) json.Key(kind).Value(n);
    json.EndObject();
    json.Key("alphaList").Value(static_cast<std::int64_t>(QuadBatch::GetInstance().AlphaList().size()));
    json.Key("additiveList").Value(static_cast<std::int64_t>(QuadBatch::GetInstance().AdditiveList().size()));
    json.EndObject();
});

}  // namespace

}  // namespace scenario
