// EnemyActionBase and its five behaviour states: the exchangeable part of an enemy vehicle's frame. One state
// serves the three vehicle kinds through three updates; a state runs the vehicle's steps in its own order and
// makes the driving, steering, aiming and firing decisions, and never replaces itself (the vehicles' setters,
// the enemy list and the stage scripts do). An update for a vehicle kind a state does not serve does nothing.
//   ActionAttack     jeep: chase a point beside the player, brake and fire within 50;
//                    tank: turn body, turret and barrel toward the player, hold 40 to 80 away, fire shells;
//   ActionWait       jeep: coast to a stop; tank: creep forward;
//   ActionObject     jeep and tank: stand (the jeep's turret tracks); plane: stand with idling propellers;
//   ActionFly        plane: take-off run, then climb;
//   ActionExplotion  jeep: the wreck rolls out; tank: coasts to a stop with the cannon cold; plane: falls.
// The enemies aim at the player's target point, where the player's body was four updates earlier. Without a
// player an attacking vehicle only rebuilds its part frames.
//
// A vehicle holds its state by a shared pointer and runs it through a copy, so a state replaced during its own
// update lives until that update returns. Main thread only; nothing is allocated per frame.
//
// A new enemy kind, what it touches beside its own vehicle classes (an XBase and an EnemyX, whose Update runs
// its state with `this` and whose SetAction* setters make the states it serves):
//   1. a row in EnemyManager::Kinds(): its type word, construction, part placing, arena action and dump fields;
//   2. here: an Update(XBase*) slot in EnemyActionBase (doing nothing) and its override in each state that
//      serves it, with a PlaceXParts for the first step of each;
//   3. its vehicle data file under content/data/txt/vehicledata/, read by XBase::LoadData;
//   4. its meshes in tools/meshgen (Vehicles.h) and their paths in content/data/txt/GameMeshDataPath.txt;
//   5. the stage enemy files that place it, and its EnemyVehiclesTest and EnemyActionBaseTest cases.
#pragma once

#include "platform/math/Vector.h"

#include <cstdint>
#include <optional>

class JeepBase;
class PlaneBase;
class TankBase;

class EnemyActionBase {
public:
    virtual ~EnemyActionBase() = default;
    virtual void Update(PlaneBase* plane);
    virtual void Update(TankBase* tank);
    virtual void Update(JeepBase* jeep);

    // The part frames built from the position and rotation, the first step of every state of that kind. The
    // enemy list also runs them once when it makes an enemy, so that one without a state is drawn and struck
    // where it stands.
    static void PlaceJeepParts(JeepBase& jeep);
    static void PlaceTankParts(TankBase& tank);
    static void PlacePlaneParts(PlaneBase& plane);
    // Where the enemies aim: the translation of the player's oldest body matrix; none without a player.
    static std::optional<plat::Vec3> PlayerTargetPoint();
};

class ActionAttack : public EnemyActionBase {
public:
    // The slots it does not serve stay the base\'s.
    using EnemyActionBase::Update;
    // A jeep chases when farther than this from the player, brakes and fires within it.
    static constexpr float kJeepFireRange = 50.0f;
    // A tank drives closer beyond the far range and backs off inside the near one.
    static constexpr float kTankFarRange = 80.0f;
    static constexpr float kTankNearRange = 40.0f;

    explicit ActionAttack(float offset) : offset_(offset) {}
    void Update(TankBase* tank) override;
    void Update(JeepBase* jeep) override;

    // Added to the player's x and z to make a jeep's chase target.
    float GetOffset() const { return offset_; }

private:
    float offset_ = 0.0f;
};

class ActionWait : public EnemyActionBase {
public:
    // The slots it does not serve stay the base\'s.
    using EnemyActionBase::Update;
    void Update(TankBase* tank) override;
    void Update(JeepBase* jeep) override;
};

class ActionObject : public EnemyActionBase {
public:
    void Update(PlaneBase* plane) override;
    void Update(TankBase* tank) override;
    void Update(JeepBase* jeep) override;
};

class ActionFly : public EnemyActionBase {
public:
    // The slots it does not serve stay the base\'s.
    using EnemyActionBase::Update;
    // The take-off run: this many frames at full ground speed before the nose comes up.
    static constexpr std::uint32_t kTakeOffFrames = 180;

    void Update(PlaneBase* plane) override;

    std::uint32_t GetClimbCounter() const { return climbCounter_; }

private:
    std::uint32_t climbCounter_ = 0;  // frames at 1.3 or faster, up to kTakeOffFrames
};

class ActionExplotion : public EnemyActionBase {
public:
    void Update(PlaneBase* plane) override;
    void Update(TankBase* tank) override;
    void Update(JeepBase* jeep) override;
};
