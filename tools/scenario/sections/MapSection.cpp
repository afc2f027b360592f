// Dump section "map": the current map of MapHolder (null when it holds none): its name, the play area read from
// its data file, the player line and the number of queued enemy rows (which wait for the enemy list), every map
// object in list order with its kind, position, hit points and flags (a drum adds whether it has exploded, its
// break counter, its blast radius and what its blast takes off an enemy per unit closer than that; a gas tank
// its burning holes, whether it burns, its staged explosions and its linger counter; a watch tower whether it
// is activated, its fire counter, bullets in flight, collapse frame and loose pieces), and the live particles
// of the bullet hits: the map's landing dust and the objects' own sparks and dust.
#include "ScenarioRegistry.h"
#include "engine/effects/BulletLandingSmoke.h"
#include "engine/effects/Spark.h"
#include "map/Drum.h"
#include "map/GasTank.h"
#include "map/GateBase.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"
#include "map/MapStage01.h"
#include "map/MapStage02.h"
#include "map/MapStage03.h"
#include "map/TitleMap.h"
#include "map/WatchTower.h"
#include "combat/bullets/BulletManager.h"

namespace scenario {

namespace {

// The name MapHolder made the map by.
const char* MapName(const MapBase& map) {
    if (dynamic_cast<const TitleMap*>(&map)) return "title";
    if (dynamic_cast<const MapStage01*>(&map)) return "stage01";
    if (dynamic_cast<const MapStage02*>(&map)) return "stage02";
    if (dynamic_cast<const MapStage03*>(&map)) return "stage03";
    return "";
}

// The kind word of the object's row.
const char* KindOf(const MapObjectBase& object) {
    if (dynamic_cast<const LeftGate*>(&object)) return "leftgate";
    if (dynamic_cast<const RightGate*>(&object)) return "rightgate";
    if (dynamic_cast<const NotBreakObject*>(&object)) return "notbreak";
    if (dynamic_cast<const Drum*>(&object)) return "drum";
    if (dynamic_cast<const GasTank*>(&object)) return "gastank";
    if (dynamic_cast<const WatchTower*>(&object)) return "watchtower";
    return "";
}

template <typename Effect>
std::int64_t CountParticles(const Effect* effect) {
    std::size_t particles = 0;
    if (effect) {
        for (const auto& group : effect->GetGroups()) particles += group->size();
    }
    return static_cast<std::int64_t>(particles);
}

void WriteHitEffects(JsonWriter& json, const MapBase& map) {
    std::int64_t sparks = 0, dust = 0;
    for (const std::shared_ptr<MapObjectBase>& object : map.GetObjects()) {
        sparks += CountParticles(object->hitSpark.get());
        dust += CountParticles(object->hitDust.get());
    }
    json.BeginObject();
    json.Key("landingSmoke").Value(CountParticles(map.GetBulletLandingSmoke()));
    json.Key("objectSparks").Value(sparks);
    json.Key("objectDust").Value(dust);
    json.EndObject();
}

// What a drum or a gas tank adds to the fields every object has.
void WriteBreakableState(JsonWriter& json, const MapObjectBase& object) {
    if (const auto* drum = dynamic_cast<const Drum*>(&object)) {
        json.Key("exploded").Value(drum->HasExploded());
        json.Key("breakCounter").Value(static_cast<std::int64_t>(drum->breakCounter));
        json.Key("blastRadius").Value(Drum::kBlastRadius);
        json.Key("enemyDamagePerUnit").Value(Drum::kEnemyDamagePerUnit);
    } else if (const auto* tank = dynamic_cast<const GasTank*>(&object)) {
        const bool broken = (tank->flags & MapObjectFlag::kBroken) != 0;
        json.Key("holes").Value(static_cast<std::int64_t>(tank->GetHoles().size()));
        json.Key("burning").Value(!tank->GetHoles().empty() && !broken);
        json.Key("explosions").Value(static_cast<std::int64_t>(tank->GetExplosionsMade()));
        json.Key("lingerCounter").Value(static_cast<std::int64_t>(tank->GetLingerCounter()));
    } else if (const auto* tower = dynamic_cast<const WatchTower*>(&object)) {
        json.Key("activated").Value((tower->flags & MapObjectFlag::kActivated) != 0);
        json.Key("fireCounter").Value(static_cast<std::int64_t>(tower->GetFireCounter()));
        json.Key("bulletsInFlight").Value(static_cast<std::int64_t>(tower->GetBulletManager()->CountInFlight()));
        json.Key("breakCounter").Value(static_cast<std::int64_t>(tower->breakCounter));
        json.Key("loosePieces").Value(static_cast<std::int64_t>(tower->CountLoosePieces()));
        json.Key("rubble").Value(tower->GetRubbleMesh() != nullptr);
    }
}

void WriteVector(JsonWriter& json, const plat::Vec3& v) {
    json.BeginArray().Value(v.x).Value(v.y).Value(v.z).EndArray();
}

const RegisterDumpSection mapSection("map", [](JsonWriter& json) {
    const MapBase* map = MapHolder::GetInstance().GetMap();
    if (!map) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("name").Value(MapName(*map));
    json.Key("areaHalfSize").Value(map->GetAreaHalfSize());
    json.Key("segmentsPerSide").Value(map->GetSegmentsPerSide());
    json.Key("playerLine").Value(map->GetPlayerLine());
    json.Key("enemyLines").Value(static_cast<std::int64_t>(map->GetEnemyLines().size()));
    json.Key("objectCount").Value(static_cast<std::int64_t>(map->GetObjects().size()));
    json.Key("objects").BeginArray();
    for (const std::shared_ptr<MapObjectBase>& object : map->GetObjects()) {
        json.BeginObject();
        json.Key("kind").Value(KindOf(*object));
        json.Key("position");
        WriteVector(json, object->position);
        json.Key("hitPoints").Value(static_cast<int>(object->hitPoints));
        json.Key("flags").Value(static_cast<int>(object->flags));
        WriteBreakableState(json, *object);
        json.EndObject();
    }
    json.EndArray();
    json.Key("hitEffects");
    WriteHitEffects(json, *map);
    json.EndObject();
});

}  // namespace

}  // namespace scenario
