// Dump sections "enemies" and "kills". "enemies": every enemy of the enemy list, the live ones in list order and
// then the ones spawned this frame (marked "spawned"): its type, position, rotation in degrees, hit points, the
// flags byte, the marker bits, the destruction state, the action kind and the behaviour state by class name
// (null without one), and per kind: a jeep's attack offset and gun heat; a tank's speed, turret yaw, barrel pitch
// and shells in flight; a plane's propeller spin speed and, while it flies, its climb counter. "kills": the kill
// count since the world's load.
#include "ScenarioRegistry.h"
#include "combat/BulletManager.h"
#include "combat/EnemyActionBase.h"
#include "combat/EnemyJeep.h"
#include "combat/EnemyManager.h"
#include "combat/EnemyPlane.h"
#include "combat/EnemyTank.h"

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

void WriteState(JsonWriter& json, const EnemyActionBase* state) {
    json.Key("behaviour");
    const char* name = StateName(state);
    name ? json.Value(name) : json.Null();
}

void WriteJeep(JsonWriter& json, const EnemyJeep& jeep) {
    WriteState(json, jeep.GetAction());
    json.Key("attackOffset").Value(jeep.GetAttackOffset());
    json.Key("gunHeat").Value(jeep.GetGunHeat());
}

void WriteTank(JsonWriter& json, const EnemyTank& tank) {
    WriteState(json, tank.GetAction());
    json.Key("speed").Value(tank.GetSpeed());
    json.Key("turretYaw").Value(tank.GetTurretYaw());
    json.Key("barrelPitch").Value(tank.GetBarrelPitch());
    const BulletManager* shells = tank.GetBulletManager();
    json.Key("shellsInFlight").Value(static_cast<std::int64_t>(shells ? shells->CountInFlight() : 0));
}

void WritePlane(JsonWriter& json, const EnemyPlane& plane) {
    WriteState(json, plane.GetAction());
    json.Key("propellerSpin").Value(plane.GetPropellerSpinSpeed());
    json.Key("climbCounter");
    const auto* fly = dynamic_cast<const ActionFly*>(plane.GetAction());
    fly ? json.Value(static_cast<std::int64_t>(fly->GetClimbCounter())) : json.Null();
}

void WriteEnemy(JsonWriter& json, const CharaBase& enemy, bool spawned) {
    json.BeginObject();
    json.Key("type").Value(enemy.GetType());
    if (spawned) json.Key("spawned").Value(1);
    json.Key("position");
    WriteVector(json, enemy.GetPosition());
    json.Key("rotation");
    WriteVector(json, enemy.GetRotation());
    json.Key("hitPoints").Value(enemy.GetHitPoints());
    json.Key("flags").Value(static_cast<int>(enemy.GetFlags()));
    json.Key("marker").Value(static_cast<int>(enemy.GetMarkerFlags()));
    json.Key("destruction").Value(enemy.GetDestructionState());
    json.Key("actionKind").Value(enemy.GetActionKind());
    if (const auto* jeep = dynamic_cast<const EnemyJeep*>(&enemy)) WriteJeep(json, *jeep);
    if (const auto* tank = dynamic_cast<const EnemyTank*>(&enemy)) WriteTank(json, *tank);
    if (const auto* plane = dynamic_cast<const EnemyPlane*>(&enemy)) WritePlane(json, *plane);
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
