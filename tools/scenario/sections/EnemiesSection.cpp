// Dump sections "enemies" and "kills". "enemies": every enemy of the enemy list, the live ones in list order and
// then the ones spawned this frame (marked "spawned"): its type, position, rotation in degrees, hit points,
// defence, the flags byte, the marker bits, the destruction state, the action kind and the behaviour state by
// class name (null without one), and the fields of its kind's own (EnemyManager's kind rows): a jeep's attack
// offset and gun heat; a tank's speed, turret yaw, barrel pitch and shells in flight; a plane's propeller spin
// speed and, while it flies, its climb counter. "kills": the kill count since the world's load.
#include "ScenarioRegistry.h"
#include "combat/enemies/EnemyActionBase.h"
#include "combat/enemies/EnemyManager.h"
#include "combat/vehicles/CharaBase.h"

namespace scenario {

namespace {

void WriteVector(JsonWriter& json, const plat::Vec3& v) {
    json.BeginArray().Value(v.x).Value(v.y).Value(v.z).EndArray();
}

const char* StateName(const EnemyActionBase* state) {
    if (dynamic_cast<const ActionAttack*>(state)) return "ActionAttack";
    if (dynamic_cast<const ActionWait*>(state)) return "ActionWait";
    if (dynamic_cast<const ActionObject*>(state)) return "ActionObject";
    if (dynamic_cast<const ActionFly*>(state)) return "ActionFly";
    if (dynamic_cast<const ActionExplotion*>(state)) return "ActionExplotion";
    return nullptr;
}

// A kind's own fields as JSON members.
class JsonStateSink final : public EnemyManager::StateSink {
public:
    explicit JsonStateSink(JsonWriter& json) : json_(json) {}
    void Behaviour(const EnemyActionBase* state) override {
        json_.Key("behaviour");
        const char* name = StateName(state);
        name ? json_.Value(name) : json_.Null();
    }
    void Number(const char* key, float value) override { json_.Key(key).Value(value); }
    void Count(const char* key, std::int64_t value) override { json_.Key(key).Value(value); }
    void Null(const char* key) override { json_.Key(key).Null(); }

private:
    JsonWriter& json_;
};

void WriteEnemy(JsonWriter& json, const CharaBase& enemy, bool spawned) {
    json.BeginObject();
    json.Key("type").Value(enemy.GetType());
    if (spawned) json.Key("spawned").Value(1);
    json.Key("position");
    WriteVector(json, enemy.GetPosition());
    json.Key("rotation");
    WriteVector(json, enemy.GetRotation());
    json.Key("hitPoints").Value(enemy.GetHitPoints());
    json.Key("defence").Value(enemy.GetDefence());
    json.Key("flags").Value(static_cast<int>(enemy.GetFlags()));
    json.Key("marker").Value(static_cast<int>(enemy.GetMarkerFlags()));
    json.Key("destruction").Value(enemy.GetDestructionState());
    json.Key("actionKind").Value(enemy.GetActionKind());
    JsonStateSink sink(json);
    for (const EnemyManager::Kind& kind : EnemyManager::Kinds()) kind.writeState(enemy, sink);
    json.EndObject();
}

const RegisterDumpSection enemiesSection("enemies", [](JsonWriter& json) {
    const EnemyManager& enemies = EnemyManager::GetInstance();
    json.BeginArray();
    for (const CharaBase* enemy : enemies.GetLiveList()) WriteEnemy(json, *enemy, false);
    for (const CharaBase* enemy : enemies.GetSpawnList()) WriteEnemy(json, *enemy, true);
    json.EndArray();
});

const RegisterDumpSection killsSection("kills", [](JsonWriter& json) {
    json.Value(static_cast<std::int64_t>(EnemyManager::GetInstance().GetKillCount()));
});

}  // namespace

}  // namespace scenario
