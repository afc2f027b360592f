#include "combat/enemies/EnemyActionBase.h"

#include "combat/geometry/WorldHelpers.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/JeepBase.h"
#include "combat/vehicles/PlaneBase.h"
#include "combat/vehicles/TankBase.h"
#include "engine/util/Angles.h"
#include "engine/util/FlagBits.h"
#include "engine/util/MatrixHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The jeep's chase.
constexpr float kJeepThrottle = 0.05f;
constexpr float kJeepBrake = 0.97f;
constexpr float kJeepSteerDeadZone = 10.0f;

// The tank's drive and aim.
constexpr float kTankThrottle = 0.01f;
constexpr float kTankBodyTurn = 0.7f;
constexpr float kTankTurretTurn = 1.3f;
// The recoil rocks the body along the barrel's line, the roll half as much as the pitch.
constexpr float kRecoilPhasePerFrame = 0.1f;
constexpr float kRecoilDecay = 0.96f;
constexpr float kRecoilRollShare = 0.5f;

// The plane's flight.
constexpr float kPlaneThrust = 0.001f;
constexpr float kTakeOffSpeed = 1.3f;
constexpr float kClimbSpeed = 2.0f;
constexpr float kClimbPitch = -30.0f;  // nose up
constexpr float kClimbPitchGain = 0.001f;
constexpr float kTurnDamping = 0.98f;
constexpr float kFlyingSpin = 27.0f;
constexpr float kIdleSpin = 10.0f;
constexpr float kSpinGain = 0.1f;
// The falling wreck.
constexpr float kWreckSpinDecay = 0.99f;
constexpr float kWreckSink = 0.0005f;
constexpr float kWreckAirDrag = 0.9999f;
constexpr float kWreckGroundDrag = 0.99f;
constexpr float kWreckTilt = 10.0f;
constexpr float kWreckPitchGain = 0.002f;
constexpr float kWreckRollGain = 0.001f;

// Degrees brought into -180..180 by one turn either way.
float WrapHalfTurn(float degrees) {
    if (degrees < -180.0f) return degrees + 360.0f;
    if (degrees > 180.0f) return degrees - 360.0f;
    return degrees;
}

// acos in degrees of a cosine that rounding may have pushed just past 1.
float AcosDegrees(float cosine) { return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDegreesPerRadian; }

// The angle in degrees of the direction (sideways, along) from the along axis, negative toward -sideways; none
// for a zero direction.
std::optional<float> AngleOf(float sideways, float along) {
    const float length = std::sqrt(sideways * sideways + along * along);
    if (length == 0.0f) return std::nullopt;
    const float angle = AcosDegrees(along / length);
    return sideways < 0.0f ? -angle : angle;
}

// The heading of a direction about y, matching the rotation about y; none when it has no horizontal extent.
std::optional<float> HeadingOf(const plat::Vec3& direction) { return AngleOf(direction.x, direction.z); }

// How far to turn from `own` to `target`, the short way; no turn when either has no heading.
float HeadingDifference(const plat::Vec3& target, const plat::Vec3& own) {
    const std::optional<float> to = HeadingOf(target), from = HeadingOf(own);
    if (!to || !from) return 0.0f;
    return WrapHalfTurn(*to - *from);
}

// The barrel's elevation error toward `target` in the y-z plane, with the sign the barrel pitch needs; none
// when either direction lies on the x axis.
float ElevationError(const plat::Vec3& target, const plat::Vec3& barrel) {
    const std::optional<float> own = AngleOf(barrel.y, barrel.z), wanted = AngleOf(target.y, target.z);
    if (!own || !wanted) return 0.0f;
    const float error = WrapHalfTurn(*own - *wanted);
    return barrel.z < 0.0f ? -error : error;
}

void SetFlags(CharaBase& chara, std::uint8_t bits) { SetFlag(chara.Flags(), bits); }
void ClearFlags(CharaBase& chara, std::uint8_t bits) { ClearFlag(chara.Flags(), bits); }
bool HasFlags(const CharaBase& chara, std::uint8_t bits) { return (chara.GetFlags() & bits) == bits; }

// The body frame of a tank or a plane: moved to the position, then turned by the rotation.
void PlaceBody(plat::Matrix& body, const CharaBase& vehicle) {
    body = plat::MatrixTranslation(vehicle.GetPosition());
    RotateYXZ(body, vehicle.GetRotation());
}

// ---- Jeep steps ----

void BuildAimedJeepParts(JeepBase& jeep) {
    jeep.UpdateBodyMatrix();
    jeep.UpdateTireMatrices();
    jeep.UpdateTurretMatrix();
    jeep.UpdateAimPoint();
    jeep.UpdateBarrelMatrix();
}

// Throttle while farther than the fire range, else brake on the ground; true when throttle was given.
bool ChaseOrBrake(JeepBase& jeep, float distance) {
    if (distance > ActionAttack::kJeepFireRange) {
        jeep.Accel(kJeepThrottle);
        return true;
    }
    if (HasFlags(jeep, CharaFlag::kOnGround)) jeep.SetVelocity(jeep.GetVelocity() * kJeepBrake);
    return false;
}

// Steers outside the dead zone; true when it steered.
bool SteerToward(JeepBase& jeep, float turn) {
    if (turn < -kJeepSteerDeadZone) {
        jeep.SteerLeft();
        return true;
    }
    if (turn > kJeepSteerDeadZone) {
        jeep.SteerRight();
        return true;
    }
    return false;
}

// ---- Tank steps ----

plat::Vec3 TankForward(TankBase& tank) {
    return plat::Normalize(MatrixRow(tank.GetPartMatrix(TankBase::kBodyMatrix), 2));
}

void DriveTank(TankBase& tank) { tank.SetPosition(tank.GetPosition() + TankForward(tank) * tank.GetSpeed()); }

void CollideTank(TankBase& tank) {
    tank.CollideCharas();
    tank.FollowGround();
    tank.CollideMapObjects();
}

// The tank's answer to the cannon's recoil while the rocking lasts. The recoil's line is turned by the turret
// frame, which already holds the body, and then by the body once more: the rocking leans that way.
void RockTank(TankBase& tank) {
    if (tank.GetRecoilCounter() >= TankBase::kRockingFrames) return;
    plat::Vec3 line = plat::TransformNormal({0.0f, 0.0f, -1.0f}, *tank.GetMatrix("barrett"));
    line = plat::TransformNormal(line, tank.GetPartMatrix(TankBase::kBodyMatrix));
    line.y = 0.0f;
    line = plat::Normalize(line);
    float swing =
        std::sin(static_cast<float>(tank.GetRecoilCounter()) * kRecoilPhasePerFrame) * tank.GetRecoilAmplitude();
    if (line.z > 0.0f) swing = -swing;
    tank.SetRecoilCounter(tank.GetRecoilCounter() + 1);
    tank.SetRecoilAmplitude(tank.GetRecoilAmplitude() * kRecoilDecay);
    plat::Vec3 rotation = tank.GetRotation();
    rotation.x += line.z * swing;
    rotation.z += line.x * swing * kRecoilRollShare;
    tank.SetRotation(rotation);
}

// Turns body, turret and barrel toward `toPlayer`, each at its own rate.
void AimTank(TankBase& tank, const plat::Vec3& toPlayer) {
    const float bodyTurn = HeadingDifference(toPlayer, MatrixRow(tank.GetPartMatrix(TankBase::kBodyMatrix), 2));
    const float turretTurn = HeadingDifference(toPlayer, MatrixRow(*tank.GetMatrix("barrett"), 2));
    const float barrelError = ElevationError(toPlayer, MatrixRow(*tank.GetMatrix("turret"), 2));
    plat::Vec3 rotation = tank.GetRotation();
    rotation.y += std::clamp(bodyTurn, -kTankBodyTurn, kTankBodyTurn);
    tank.SetRotation(rotation);
    tank.SetTurretYaw(tank.GetTurretYaw() + std::clamp(turretTurn, -kTankTurretTurn, kTankTurretTurn));
    tank.SetBarrelPitch(tank.GetBarrelPitch() + std::clamp(barrelError, -kTankTurretTurn, kTankTurretTurn));
}

// Closer beyond the far range, back inside the near one; true when throttle was given.
bool HoldRange(TankBase& tank, float distance) {
    if (distance > ActionAttack::kTankFarRange) {
        tank.Accel(kTankThrottle);
        return true;
    }
    if (distance < ActionAttack::kTankNearRange) {
        tank.Accel(-kTankThrottle);
        return true;
    }
    return false;
}

// ---- Plane steps ----

void SpinPropellers(PlaneBase& plane, float spinSpeed) {
    plane.SetPropellerSpinSpeed(spinSpeed);
    for (int i = 0; i < PlaneBase::kPropellerCount; ++i) {
        plane.SetPropellerAngle(i, plane.GetPropellerAngle(i) + spinSpeed);
    }
}

// The nose comes up toward the climb pitch.
void PullUp(PlaneBase& plane) {
    plat::Vec3 rotation = plane.GetRotation();
    if (rotation.x > kClimbPitch) plane.SetPitchSpeed(plane.GetPitchSpeed() + kClimbPitchGain);
    plane.SetPitchSpeed(plane.GetPitchSpeed() * kTurnDamping);
    rotation.x -= plane.GetPitchSpeed();
    plane.SetRotation(rotation);
}

// The wreck in the air noses down and rolls, each toward 10 degrees.
void TumbleInAir(PlaneBase& plane) {
    plane.SetVelocity(plane.GetVelocity() * kWreckAirDrag);
    plat::Vec3 rotation = plane.GetRotation();
    if (rotation.x < kWreckTilt) plane.SetPitchSpeed(plane.GetPitchSpeed() + kWreckPitchGain);
    if (rotation.z < kWreckTilt) plane.SetRollSpeed(plane.GetRollSpeed() + kWreckRollGain);
    plane.SetPitchSpeed(plane.GetPitchSpeed() * kTurnDamping);
    plane.SetRollSpeed(plane.GetRollSpeed() * kTurnDamping);
    rotation.x += plane.GetPitchSpeed();
    rotation.z += plane.GetRollSpeed();
    plane.SetRotation(rotation);
}

}  // namespace

// ---- The base: every slot does nothing ----

void EnemyActionBase::Update(PlaneBase*) {}
void EnemyActionBase::Update(TankBase*) {}
void EnemyActionBase::Update(JeepBase*) {}

void EnemyActionBase::PlaceJeepParts(JeepBase& jeep) {
    jeep.UpdateBodyMatrix();
    jeep.UpdateTireMatrices();
    jeep.UpdateTurretMatrix();
    jeep.UpdateBarrelMatrix();
}

void EnemyActionBase::PlaceTankParts(TankBase& tank) {
    PlaceBody(tank.PartMatrix(TankBase::kBodyMatrix), tank);
    tank.UpdateTurretMatrix();
    tank.UpdateBarrelMatrix();
}

void EnemyActionBase::PlacePlaneParts(PlaneBase& plane) {
    PlaceBody(plane.PartMatrix(PlaneBase::kBodyMatrix), plane);
    plane.UpdatePropellerMatrices();
}

std::optional<plat::Vec3> EnemyActionBase::PlayerTargetPoint() {
    const Player* player = PlayerManager::GetInstance().GetPlayer();
    if (!player) return std::nullopt;
    return player->bodyHistory.back().Translation();
}

// ---- Attack ----

void ActionAttack::Update(JeepBase* jeep) {
    BuildAimedJeepParts(*jeep);
    const std::optional<plat::Vec3> target = PlayerTargetPoint();
    if (!target) return;
    const plat::Vec3& position = jeep->GetPosition();
    const plat::Vec3 chase{target->x + offset_ - position.x, 0.0f, target->z + offset_ - position.z};
    const float turn = HeadingDifference(chase, MatrixRow(jeep->GetPartMatrix(JeepBase::kBodyMatrix), 2));
    const float distance = plat::Length(*target - position);

    const bool throttle = ChaseOrBrake(*jeep, distance);
    const bool steered = SteerToward(*jeep, turn);
    if (!throttle) jeep->StopAccel();
    if (!steered) jeep->StopSteer();

    jeep->DriveMeasuringAngleLast();
    jeep->UpdateTireMarks();

    if (distance < kJeepFireRange) {
        jeep->StartFire();
    } else {
        jeep->StopFire();
    }
    jeep->UpdateGun();
    jeep->HeatGun();
    jeep->CoolGun();
}

void ActionAttack::Update(TankBase* tank) {
    PlaceTankParts(*tank);
    const std::optional<plat::Vec3> target = PlayerTargetPoint();
    if (!target) return;
    const plat::Vec3 toPlayer = *target - tank->GetPosition();
    const bool throttle = HoldRange(*tank, plat::Length(toPlayer));
    AimTank(*tank, toPlayer);
    if (!throttle) tank->StopAccel();
    tank->ApplyFriction();
    DriveTank(*tank);
    CollideTank(*tank);
    SetFlags(*tank, CharaFlag::kFiring);
    tank->UpdateCannon();
    RockTank(*tank);
}

// ---- Wait ----

void ActionWait::Update(JeepBase* jeep) {
    PlaceJeepParts(*jeep);
    jeep->DriveMeasuringAngleLast();
}

void ActionWait::Update(TankBase* tank) {
    PlaceTankParts(*tank);
    tank->Accel(kTankThrottle);
    CollideTank(*tank);
    DriveTank(*tank);
}

// ---- Object ----

void ActionObject::Update(JeepBase* jeep) {
    BuildAimedJeepParts(*jeep);
    jeep->FollowGround();
}

void ActionObject::Update(TankBase* tank) {
    PlaceTankParts(*tank);
    tank->FollowGround();
}

void ActionObject::Update(PlaneBase* plane) {
    PlacePlaneParts(*plane);
    SpinPropellers(*plane, std::min(plane->GetPropellerSpinSpeed() + kSpinGain, kIdleSpin));
    plane->FollowGround();
}

// ---- Fly ----

void ActionFly::Update(PlaneBase* plane) {
    PlacePlaneParts(*plane);
    plat::Vec3 velocity = plane->GetVelocity() +
        plat::Normalize(MatrixRow(plane->GetPartMatrix(PlaneBase::kBodyMatrix), 2)) * kPlaneThrust;
    float cap = kTakeOffSpeed;
    if (plat::Length(velocity) >= kTakeOffSpeed) {
        if (climbCounter_ < kTakeOffFrames) {
            ++climbCounter_;
        } else {
            cap = kClimbSpeed;
            PullUp(*plane);
        }
    }
    velocity = plat::Normalize(velocity) * std::clamp(plat::Length(velocity), 0.0f, cap);
    plane->SetVelocity(velocity);
    plane->SetPosition(plane->GetPosition() + velocity);
    SpinPropellers(*plane, std::min(plane->GetPropellerSpinSpeed() + kSpinGain, kFlyingSpin));
    plane->FollowGround();
}

// ---- Explosion ----

void ActionExplotion::Update(JeepBase* jeep) {
    BuildAimedJeepParts(*jeep);
    ClearFlags(*jeep, CharaFlag::kThrottle | CharaFlag::kSteering);
    SetFlags(*jeep, CharaFlag::kOnGround);
    jeep->ApplyFriction();
    jeep->CenterSteering();
    jeep->Move();
    ClearFlags(*jeep, CharaFlag::kFiring);
    jeep->UpdateGun();
    jeep->CoolGun();
    jeep->UpdateExplosion();
}

void ActionExplotion::Update(TankBase* tank) {
    PlaceTankParts(*tank);
    ClearFlags(*tank, CharaFlag::kThrottle);
    tank->ApplyFriction();
    CollideTank(*tank);
    DriveTank(*tank);
    ClearFlags(*tank, CharaFlag::kFiring);
    tank->UpdateCannon();
}

void ActionExplotion::Update(PlaneBase* plane) {
    PlacePlaneParts(*plane);
    SpinPropellers(*plane, plane->GetPropellerSpinSpeed() * kWreckSpinDecay);
    plat::Vec3 velocity = plane->GetVelocity();
    velocity.y -= kWreckSink;
    plane->SetVelocity(velocity);
    if (HasFlags(*plane, CharaFlag::kOnGround)) {
        plane->SetVelocity(plane->GetVelocity() * kWreckGroundDrag);
    } else {
        TumbleInAir(*plane);
    }
    plane->FollowGround();
    plane->SetPosition(plane->GetPosition() + plane->GetVelocity());
}
