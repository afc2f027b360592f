// Dump section "bullets": every bullet pool alive, in the order the pools were made: its owner tag, how many
// bullets it holds and how many of them are in flight, how many casings it holds and how many are active, and
// the casing it recycles next when none is free.
#include "ScenarioRegistry.h"
#include "combat/bullets/BulletManager.h"

namespace scenario {

namespace {

const RegisterDumpSection bulletsSection("bullets", [](JsonWriter& json) {
    json.BeginArray();
    for (const BulletManager* pool : BulletManager::LivePools()) {
        json.BeginObject();
        json.Key("owner").Value(pool->GetOwnerTag());
        json.Key("bullets").Value(static_cast<std::int64_t>(pool->GetBullets().size()));
        json.Key("inFlight").Value(static_cast<std::int64_t>(pool->CountInFlight()));
        json.Key("cartridges").Value(static_cast<std::int64_t>(pool->GetCartridges().size()));
        json.Key("cartridgesActive").Value(static_cast<std::int64_t>(pool->CountActiveCartridges()));
        json.Key("nextCartridge").Value(static_cast<std::int64_t>(pool->GetNextCartridge()));
        json.EndObject();
    }
    json.EndArray();
});

}  // namespace

}  // namespace scenario
