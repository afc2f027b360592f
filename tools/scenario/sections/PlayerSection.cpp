// Dump section "player": the player's jeep (null while there is none): position, rotation in degrees, velocity
// and speed per frame, the front wheels' angle, hit points, the flags byte, the destruction state, the gun's heat
// and overheat counter, the control state by class name (null without one), the camera mode, the tyre marks on
// the ground, the dust of its wheels and the sparks of hits on it, the death sequence's frame counter, and the
// speed of its gun's bullets.
#include "ScenarioRegistry.h"
#include "combat/bullets/Bullet.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerActionBase.h"
#include "combat/player/PlayerManager.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/effects/Spark.h"

namespace scenario {

namespace {

void WriteVector(JsonWriter& json, const plat::Vec3& v) {
    json.BeginArray().Value(v.x).Value(v.y).Value(v.z).EndArray();
}

const char* ControlStateName(const PlayerActionBase* state) {
    if (dynamic_cast<const PlayerGameAction*>(state)) return "PlayerGameAction";
    if (dynamic_cast<const PlayerActionWait*>(state)) return "PlayerActionWait";
    if (dynamic_cast<const PlayerExplotionAction*>(state)) return "PlayerExplotionAction";
    if (dynamic_cast<const PlayerTitleAction*>(state)) return "PlayerTitleAction";
    return nullptr;
}

std::int64_t CountTireMarks(const Player& player) {
    std::size_t marks = 0;
    for (const auto& trail : player.GetTireMarks()) marks += trail.size();
    return static_cast<std::int64_t>(marks);
}

std::int64_t CountSparks(const Spark* spark) {
    std::size_t sparks = 0;
    if (spark) {
        for (const auto& group : spark->GetGroups()) sparks += group->size();
    }
    return static_cast<std::int64_t>(sparks);
}

const RegisterDumpSection playerSection("player", [](JsonWriter& json) {
    const PlayerManager& players = PlayerManager::GetInstance();
    const Player* player = players.GetPlayer();
    if (!player) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("position");
    WriteVector(json, player->GetPosition());
    json.Key("rotation");
    WriteVector(json, player->GetRotation());
    json.Key("velocity");
    WriteVector(json, player->GetVelocity());
    json.Key("speed").Value(player->GetSpeed());
    json.Key("wheelAngle").Value(player->GetWheelAngle());
    json.Key("hitPoints").Value(player->GetHitPoints());
    json.Key("flags").Value(static_cast<int>(player->GetFlags()));
    json.Key("destruction").Value(player->GetDestructionState());
    json.Key("gunHeat").Value(player->GetGunHeat());
    json.Key("overheatCounter").Value(player->GetOverheatCounter());
    json.Key("controlState");
    const char* state = ControlStateName(player->GetControlState());
    state ? json.Value(state) : json.Null();
    json.Key("firstPerson").Value(static_cast<int>(player->firstPerson));
    json.Key("tireMarks").Value(CountTireMarks(*player));
    json.Key("runSmoke").Value(static_cast<std::int64_t>(player->GetRunSmoke()->GetParticles().size()));
    json.Key("sparks").Value(CountSparks(player->GetSpark()));
    json.Key("deathCounter").Value(static_cast<std::int64_t>(players.GetDeathCounter()));
    json.Key("bulletSpeed").Value(Bullet::kSpeed);
    json.EndObject();
});

}  // namespace

}  // namespace scenario
