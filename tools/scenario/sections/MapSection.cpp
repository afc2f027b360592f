// Dump section "map": the current map of MapHolder (null when it holds none): its name, the play area read from
// its data file, the player line and the number of queued enemy rows (both wait for the player manager and the
// enemy list), and every map object in list order with its kind, position, hit points and flags.
#include "ScenarioRegistry.h"
#include "map/GateBase.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"
#include "map/MapStage01.h"
#include "map/MapStage02.h"
#include "map/MapStage03.h"
#include "map/TitleMap.h"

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
    return "";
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
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
});

}  // namespace

}  // namespace scenario
