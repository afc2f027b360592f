/*
 * Turns throttle and steering calls into a jeep's motion, keeps it on the ground, and runs its
 * gun, drawing and wreck. Input changes velocity, yaw speed and the flags; one of the two Drive
 * methods then applies friction and speed limits, moves the body, pushes it out of obstacles and
 * fits it to the ground with downward rays. Rotation, position and tyre shifts become visible only
 * through the part matrices, which must be rebuilt in the order body, then tyres and turret, then
 * barrel, because each is a child of the one before. Ground probes, tyre marks, throttle direction
 * and shots read those matrices as last built, so they have to be refreshed every frame.
 */
#include "combat/vehicles/JeepBase.h"
#include "engine/util/Angles.h"

#include "combat/bullets/BulletManager.h"
#include "combat/enemies/EnemyActionBase.h"
#include "combat/geometry/WorldHelpers.h"
#include "combat/interfaces/CurrentMap.h"
#include "combat/vehicles/VehicleData.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "engine/util/FlagBits.h"
#include "engine/util/MatrixHelpers.h"
#include "platform/mesh/GpuMesh.h"
#include "platform/os/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float kGravity = 0.018f;
constexpr float kExplosionSize = 20.0f;
constexpr plat::Vec3 kMuzzleFlashOffset{0.0f, 0.5f, 1.2f};
// The enemies' turret aim point walks at most this far per frame toward the player.
constexpr float kEnemyAimStep = 5.0f;

// Driving.
constexpr float kWheelSpinPerPower = 10.0f;
// Added per steering call. Held steering passes kMaxYaw on the 44th call (44 x 0.03 = 1.32) and
// brings the front wheels to kMaxWheelAngle after 20 calls.
constexpr float kYawPerSteer = 0.03f;
constexpr float kWheelAnglePerSteer = 2.0f;
constexpr float kCentring = 0.9f;
constexpr float kWheelAngleSnap = 0.001f;
constexpr float kMaxWheelAngle = 40.0f;
constexpr float kMaxWheelSpin = 10.0f;
constexpr float kMaxYaw = 1.3f;
constexpr float kStraightFriction = 0.02f;
constexpr float kSidewaysFriction = 0.04f;
constexpr float kWheelSpinFriction = 0.98f;
constexpr float kMovingSpeed = 0.01f;     // below it there is no move angle, and no new tyre mark
// Keep this below kGravity: the first airborne frame from rest adds 0.018 of fall, which is over
// 0.015 and so survives LimitSpeed. With a larger threshold the fall would be zeroed every frame
// and the jeep would hang in the air.
constexpr float kStandingSpeed = 0.015f;  // below it the jeep stops dead
constexpr float kForwardCap = 1.3f;
constexpr float kReverseCap = 0.8f;
constexpr float kIsMovingSpeed = 0.1f;
constexpr float kObstacleBounce = 0.6f;

// Ground following: the probes start 2 above these points of the body frame and look along the body's down.
constexpr float kProbeLift = 2.0f;
// The order must match the Probe enum. The spacing is repeated in kFrontToBack (1.4 + 0.9 = 2.3)
// and kLeftToRight (0.8 + 0.8 = 1.6), so moving a probe means changing those too, or the measured
// slope is wrong.
constexpr plat::Vec3 kProbes[4] = {
    {0.0f, -0.6f, 1.4f},   // front
    {0.8f, -0.6f, 0.5f},   // right
    {0.0f, -0.6f, -0.9f},  // back
    {-0.8f, -0.6f, 0.5f},  // left
};
enum Probe { kFront = 0, kRight = 1, kBack = 2, kLeft = 3 };
constexpr float kAirborneMargin = 0.1f;
constexpr float kAirLevelling = 0.97f;
constexpr float kFrontToBack = 2.3f;
constexpr float kLeftToRight = 1.6f;
constexpr float kTiltCorrection = 0.12f;
constexpr float kSuspensionGain = 0.1f;
constexpr float kSuspensionTravel = 0.1f;

// The gun.
constexpr int kFrameBetweenShots = 7;
constexpr float kFiringSpin = 40.0f;
// Applied each frame once firing stops: from 40 degrees per frame the spin takes about 149 frames
// to fall below kSpinStop, where it is cut to zero.
constexpr float kSpinDown = 0.98f;
constexpr float kSpinStop = 2.0f;
constexpr float kHeatPerFrame = 0.002f;
constexpr float kCoolPerFrame = 0.005f;
constexpr int kOverheatFrames = 400;
constexpr plat::Vec3 kMuzzlePoint{0.0f, 0.0f, 2.0f};
constexpr float kSpread = 0.001f;
constexpr float kFlashSize = 1.4f;
constexpr plat::Color kWhite = 0xFFFFFFFF;
constexpr float kBodyRefPower = 0.15f;

// Part name to index in matrices_. Tyre i sits at index i + 1, which the tyre loops rely on, and
// the front pair comes first because only tyres 0 and 1 steer.
const PartTable& MatrixTable() {
    static const PartTable table = {
        {"body", 0}, {"tire_fl", 1}, {"tire_fr", 2}, {"tire_rl", 3}, {"tire_rr", 4}, {"turret_xy", 5}, {"turret_z", 6},
    };
    return table;
}

// Part name to index in meshes_. The numbers differ from the matrix table, since the four tyres
// share one mesh and the wreck and collision meshes have no matrix of their own.
const PartTable& MeshTable() {
    static const PartTable table = {
        {"body", 0}, {"tire", 1}, {"turret_xy", 2}, {"turret_z", 3}, {"breaktire", 4}, {"break", 5}, {"coll", 6},
    };
    return table;
}

plat::Matrix RotationX(float degrees) { return plat::MatrixRotationX(degrees * kRadiansPerDegree); }
plat::Matrix RotationY(float degrees) { return plat::MatrixRotationY(degrees * kRadiansPerDegree); }
plat::Matrix RotationZ(float degrees) { return plat::MatrixRotationZ(degrees * kRadiansPerDegree); }

}  // namespace

JeepBase::JeepBase() {
    barrelFrame_ = plat::MatrixIdentity();
    JeepBase::Release();
    // Both vectors get their full size before LoadData, which hands out a pointer to meshes_.
    meshes_.assign(kPartCount, nullptr);
    matrices_.assign(kPartCount, plat::MatrixIdentity());
    LoadData();
    gravity_ = kGravity;
    explosionSize_ = kExplosionSize;
    muzzleFlashOffset_ = kMuzzleFlashOffset;
}

JeepBase::~JeepBase() { JeepBase::Release(); }

void JeepBase::Release() { tireMarks_.Clear(); }

void JeepBase::LoadData() {
    // The reader fills the members in place through these pointers; each quoted word ties an entry
    // of the vehicle data to the member that receives it.
    VehicleDataFields fields;
    fields.meshWords = &JeepDataFormat().meshWords;
    fields.meshes = &meshes_;
    fields.textures = {{"muzzleflash", &muzzleFlashTexture_}, {"alignment", &reticleTexture_}};
    fields.offsets = {
        {"tire0", &tireOffsets_[0]}, {"tire1", &tireOffsets_[1]},  {"tire2", &tireOffsets_[2]},
        {"tire3", &tireOffsets_[3]}, {"turretxy", &turretOffset_}, {"turretz", &barrelOffset_},
    };
    fields.height = &height_;
    fields.collisionRadius = &collisionRadius_;
    fields.sphereRadius = &sphereRadius_;
    ReadVehicleData(kJeepDataPath, fields);
}

plat::Matrix* JeepBase::GetMatrix(const std::string& part) { return MatrixByName(MatrixTable(), part); }

Mesh* JeepBase::GetMesh(const std::string& part) { return MeshByName(MeshTable(), part); }

Mesh* JeepBase::GetCollisionMesh() { return meshes_[kCollisionMesh]; }

// A hit costs no hit points at this level: this replaces the base rule of at least 1 point per
// hit.
void JeepBase::Damage(float) {}

bool JeepBase::IsMoving() { return plat::Length(velocity_) > kIsMovingSpeed; }

void JeepBase::OnHitObstacle() { velocity_ *= kObstacleBounce; }

float JeepBase::GetSpeed() const { return plat::Length(velocity_); }

// ---- Part frames ----

void JeepBase::UpdateBodyMatrix() {
    // The wreck's tumble stands on the left, so it acts in the body's own frame before the body is
    // turned and placed in the world.
    plat::Matrix placed = plat::MatrixTranslation(position_);
    RotateYXZ(placed, rotation_);
    matrices_[kBodyMatrix] = wreck_.GetTumble() * placed;
}

void JeepBase::UpdateTireMatrices() {
    for (int i = 0; i < kTireCount; ++i) {
        const auto tire = static_cast<std::size_t>(i);
        const float steer = i < 2 ? wheelAngle_ : 0.0f;
        // Roll about the axle comes first, then steering. The other way round, a steered wheel
        // would roll about the body's x axis instead of its own axle and wobble.
        const plat::Matrix turned = RotationX(wheelRoll_) * RotationY(steer);
        const TIRE_INFO& part = *wreck_.GetTires()[tire];
        if (part.detached) {
            // A flying tyre is placed in the world by its shift; the body no longer carries it.
            matrices_[tire + 1] = part.tilt * turned * plat::MatrixTranslation(tireShifts_[tire]);
        } else {
            // While attached, the shift is a suspension offset in the body frame, added to the
            // mounting point. The same array holds world positions once a tyre is detached.
            matrices_[tire + 1] =
                turned * plat::MatrixTranslation(tireOffsets_[tire] + tireShifts_[tire]) * matrices_[kBodyMatrix];
        }
    }
}

void JeepBase::UpdateTurretMatrix() {
    // Rebuilding from the body drops any earlier aiming, so UpdateAimPoint has to run after this
    // and before UpdateBarrelMatrix.
    matrices_[kTurretMatrix] = plat::MatrixTranslation(turretOffset_) * matrices_[kBodyMatrix];
}

void JeepBase::UpdateBarrelMatrix() {
    // The frame without the gun's spin is kept separately: the muzzle flash and its light hang on
    // it and would otherwise whirl around with the barrel.
    barrelFrame_ = plat::MatrixTranslation(barrelOffset_) * matrices_[kTurretMatrix];
    matrices_[kBarrelMatrix] = RotationZ(gunSpin_) * barrelFrame_;
}

void JeepBase::UpdateAimPoint() {
    const std::optional<plat::Vec3> target = EnemyActionBase::PlayerTargetPoint();
    if (!target) return;
    plat::Vec3 step = *target - turretAimPoint_;
    // A target 12 away is reached in three frames: 5, 5, then the remaining 2. The last step is
    // taken whole, so the point lands on the target without overshooting, and a zero step is never
    // normalized.
    if (plat::Length(step) >= kEnemyAimStep) step = plat::Normalize(step) * kEnemyAimStep;
    turretAimPoint_ += step;
    MatrixLookAtPoint(matrices_[kTurretMatrix], turretAimPoint_, MatrixRow(matrices_[kBodyMatrix], 1));
}

// ---- Driving ----

void JeepBase::Accel(float power) {
    // Along the body's forward axis with its pitch: up a slope the throttle pushes up the slope.
    const plat::Vec3 forward = plat::Normalize(MatrixRow(matrices_[kBodyMatrix], 2));
    // The wheels spin up even in the air, but only a jeep on the ground gains speed. The throttle
    // flag also makes ApplyFriction skip the frame, so call this before the Drive method.
    wheelSpin_ += power * kWheelSpinPerPower;
    SetFlag(flags_, CharaFlag::kThrottle);
    if (CheckFlag(flags_, CharaFlag::kOnGround)) velocity_ += forward * power;
}

void JeepBase::SteerLeft() {
    // Positive yaw speed means left: Move subtracts it from the heading when driving forward. The
    // visible wheel angle has the opposite sign.
    yawSpeed_ += kYawPerSteer;
    wheelAngle_ -= kWheelAnglePerSteer;
    SetFlag(flags_, CharaFlag::kSteering);
}

void JeepBase::SteerRight() {
    yawSpeed_ -= kYawPerSteer;
    wheelAngle_ += kWheelAnglePerSteer;
    SetFlag(flags_, CharaFlag::kSteering);
}

void JeepBase::CenterSteering() {
    if (CheckFlag(flags_, CharaFlag::kSteering)) return;
    wheelAngle_ *= kCentring;
    // Multiplying by 0.9 alone would never reach zero. From the full 40 degrees the snap takes
    // effect after about 101 frames.
    if (wheelAngle_ > -kWheelAngleSnap && wheelAngle_ < kWheelAngleSnap) wheelAngle_ = 0.0f;
    yawSpeed_ *= kCentring;
}

void JeepBase::CalcMoveAngle() {
    if (plat::Length(velocity_) < kMovingSpeed) {
        // Angle 0 counts as driving forward, so a nearly still jeep gets the forward cap, the
        // lowest friction and unreversed steering.
        moveAngle_ = 0.0f;
        return;
    }
    const plat::Vec3 forward = plat::Normalize(MatrixRow(matrices_[kBodyMatrix], 2));
    // Two unit vectors can give a dot a hair beyond 1, whose arc cosine would be NaN and poison the speed.
    const float dot = std::clamp(plat::Dot(forward, plat::Normalize(velocity_)), -1.0f, 1.0f);
    moveAngle_ = std::acos(dot) * kDegreesPerRadian;
}

void JeepBase::ApplyFriction() {
    // Under throttle only LimitSpeed holds the speed down; in the air nothing slows the jeep here.
    if (CheckFlag(flags_, CharaFlag::kThrottle) || !CheckFlag(flags_, CharaFlag::kOnGround)) return;
    // Reversing straight back slides as little as driving straight on.
    float angle = moveAngle_;
    if (angle > 90.0f) angle = 180.0f - angle;
    // The sideways share exceeds the 2 % floor only beyond 45 degrees of slip: 30 degrees would
    // give 1.3 % and is raised to 2 %, 60 gives 2.7 %, and 90 gives the full 4 %.
    const float k = std::max(angle / 90.0f * kSidewaysFriction, kStraightFriction);
    velocity_ *= 1.0f - k;
    wheelSpin_ *= kWheelSpinFriction;
}

void JeepBase::LimitSpeed() {
    if (plat::Length(velocity_) < kStandingSpeed) {
        velocity_ = {0.0f, 0.0f, 0.0f};
        yawSpeed_ = 0.0f;
    }
    const float cap = moveAngle_ <= 90.0f ? kForwardCap : kReverseCap;
    const float horizontal = std::sqrt(velocity_.x * velocity_.x + velocity_.z * velocity_.z);
    // Only the horizontal speed is tested, so a straight fall is never capped. Once over the cap,
    // the whole vector is scaled to that length, vertical part included: (1.2, 0.9, 0.9) has a
    // horizontal speed of 1.5 and comes out with a total length of 1.3.
    if (horizontal > cap) velocity_ = plat::Normalize(velocity_) * cap;
}

void JeepBase::DriveMeasuringAngleFirst() {
    // Friction, the speed cap and the steering direction all use the angle of this frame's
    // velocity.
    CalcMoveAngle();
    ApplyFriction();
    CenterSteering();
    LimitSpeed();
    MoveAndCollide();
}

void JeepBase::DriveMeasuringAngleLast() {
    // Friction and the cap still use the angle stored earlier; only the steering direction in Move
    // sees the new one, measured after the speed was limited.
    ApplyFriction();
    CenterSteering();
    LimitSpeed();
    CalcMoveAngle();
    MoveAndCollide();
}

void JeepBase::MoveAndCollide() {
    // Characters push before the ground is followed, and map objects push last, so a push out of a
    // wall is not undone by a later step of the same frame.
    Move();
    CollideCharas();
    FollowGround();
    CollideMapObjects();
}

void JeepBase::Move() {
    // The stored yaw speed stays unclamped: after long steering the turn goes on at full rate until the
    // centring has brought it below the cap.
    const float yaw = std::clamp(yawSpeed_, -kMaxYaw, kMaxYaw);
    if (moveAngle_ <= 90.0f) {
        rotation_.y -= yaw;
    } else {
        rotation_.y += yaw;  // reversing turns the other way
    }
    // fmod keeps the sign of its input, so a heading of -5 stays -5 and needs the extra 360 to
    // become 355.
    rotation_.y = std::fmod(rotation_.y, 360.0f);
    if (rotation_.y < 0.0f) rotation_.y += 360.0f;
    wheelAngle_ = std::clamp(wheelAngle_, -kMaxWheelAngle, kMaxWheelAngle);
    wheelSpin_ = std::clamp(wheelSpin_, -kMaxWheelSpin, kMaxWheelSpin);
    position_ += velocity_;
    wheelRoll_ += wheelSpin_;
}

// ---- Ground following ----

float JeepBase::GroundDistance(const plat::Vec3& point, const plat::Vec3& direction) {
    CurrentMap* map = GetCurrentMap();
    Mesh* ground = map ? map->GetGroundMesh() : nullptr;
    if (!ground) return 0.0f;
    plat::Matrix toGround;  // a singular ground matrix leaves the identity: the point is taken as it is
    plat::MatrixInverse(map->GetGroundMatrix(), toGround);
    const plat::RayHit hit = plat::IntersectMesh(ground->mesh.get(), plat::TransformCoord(point, toGround), direction);
    // A probe that misses counts as distance 0: over a hole the body is lifted, not dropped.
    return hit.hit ? hit.distance : 0.0f;
}

void JeepBase::FollowGround() {
    const plat::Vec3 down = plat::Normalize(-MatrixRow(matrices_[kBodyMatrix], 1));
    float distances[4];
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const plat::Vec3 start{kProbes[i].x, kProbes[i].y + kProbeLift, kProbes[i].z};
        distances[i] = GroundDistance(plat::TransformCoord(start, matrices_[kBodyMatrix]), down);
        sum += distances[i];
    }
    const float mean = sum / 4.0f;
    // A body at rest measures height_ + 2, as the probes start 2 above their points. If height_
    // were 0.6, a mean of 2.5 would lift the body by 0.1, 2.65 would pull it down by 0.05, and
    // 2.75 would make it airborne. The margin keeps the jeep from leaving the ground on every
    // small dip.
    if (mean > height_ + kProbeLift + kAirborneMargin) {
        velocity_.y -= gravity_;
        rotation_.x *= kAirLevelling;
        rotation_.z *= kAirLevelling;
        ClearFlag(flags_, CharaFlag::kOnGround);
    } else {
        // The vertical speed is kept on landing; friction and the speed limit take it away.
        position_.y += height_ + kProbeLift - mean;
        tireMarks_.Lay(TireCentres(), velocity_, plat::Length(velocity_) > kMovingSpeed);
        SetFlag(flags_, CharaFlag::kOnGround);
        TiltTowardGround(distances);
    }
    UpdateSuspension(down);
}

// World positions taken from the tyre matrices, in the same order as tireOffsets_ and tireShifts_;
// they are as recent as the last UpdateTireMatrices.
std::array<plat::Vec3, JeepBase::kTireCount> JeepBase::TireCentres() const {
    std::array<plat::Vec3, kTireCount> centres;
    for (std::size_t tire = 0; tire < centres.size(); ++tire) centres[tire] = matrices_[tire + 1].Translation();
    return centres;
}

void JeepBase::TiltTowardGround(const float distances[4]) {
    // Each frame corrects 12 % of the slope measured between the probes.
    rotation_.x += std::atan2(distances[kFront] - distances[kBack], kFrontToBack) * kDegreesPerRadian * kTiltCorrection;
    rotation_.z += std::atan2(distances[kLeft] - distances[kRight], kLeftToRight) * kDegreesPerRadian * kTiltCorrection;
}

void JeepBase::UpdateSuspension(const plat::Vec3& down) {
    for (int i = 0; i < kTireCount; ++i) {
        const auto tire = static_cast<std::size_t>(i);
        const plat::Vec3 start = matrices_[tire + 1].Translation() + plat::Vec3{0.0f, kProbeLift, 0.0f};
        const float distance = GroundDistance(start, down);
        // A tyre moves a tenth of its error per frame: a distance 0.5 short of height_ + 2 raises
        // it by 0.05, and travel ends at 0.1 either way. In the air the tyres sink to the lower
        // stop. This holds for attached tyres only, since a detached tyre's shift is its world
        // position, whose height the clamp would overwrite.
        tireShifts_[tire].y = std::clamp(tireShifts_[tire].y + (height_ + kProbeLift - distance) * kSuspensionGain,
                                         -kSuspensionTravel, kSuspensionTravel);
    }
}

// ---- Map objects ----

void JeepBase::CollideMapObjects() {
    CurrentMap* map = GetCurrentMap();
    // A standing jeep runs into nothing: with no direction of motion there is no ray to cast.
    if (!map || plat::LengthSquared(velocity_) == 0.0f) return;
    // Taken once before the loop, so the slowdown from OnHitObstacle does not affect later
    // objects. Their rays do start from the position already pushed, and each push multiplies the
    // velocity by 0.6 again: two in one frame leave 36 %.
    const plat::Vec3 motion = plat::Normalize(velocity_);
    for (std::size_t i = 0; i < map->GetObjectCount(); ++i) {
        // Broken objects collide too: their collision mesh still stands.
        Object& object = map->GetObject(i);
        const plat::Matrix& world = object.GetWorldMatrix();
        // A cheap test of bounding spheres that spares distant objects the matrix inverse and the
        // ray cast.
        if (plat::Length(position_ - world.Translation()) > object.GetSphereRadius() + sphereRadius_) continue;
        Mesh* collision = object.GetCollisionMesh();
        plat::Matrix toObject;
        if (!collision || !plat::MatrixInverse(world, toObject)) continue;
        const plat::RayHit hit = plat::IntersectMesh(collision->mesh.get(), plat::TransformCoord(position_, toObject),
                                                     plat::TransformNormal(motion, toObject));
        if (!hit.hit || hit.face >= collision->triangles.size()) continue;
        const plat::MeshVertex* corner = collision->triangles[hit.face].vertex;
        const plat::Vec3 faceNormal =
            plat::Cross(corner[1].position - corner[0].position, corner[2].position - corner[0].position);
        const plat::Vec3 normal = plat::Normalize(plat::TransformNormal(faceNormal, world));
        const float c = -plat::Dot(normal, motion);
        // Moving along the face (or a degenerate face) gives no push rather than an infinite one.
        if (c == 0.0f) continue;
        // The distance along the motion at which the jeep's sphere touches the plane of the face.
        // With radius 1.5 and c = 0.5 the reach is 3; a hit at distance 2 is 1 too close along the
        // ray, and the push is 1 x 0.5 = 0.5 along the normal, which puts the centre exactly 1.5
        // from the plane. A face whose normal points along the motion has a negative c, which
        // turns the push around, so the winding does not matter.
        const float reach = std::fabs(sphereRadius_ / c);
        if (reach >= hit.distance) {
            position_ += normal * (reach - hit.distance) * c;
            OnHitObstacle();
        }
    }
}

// ---- The gun ----

void JeepBase::UpdateGun() {
    gunSpin_ += gunSpinSpeed_;
    if (!CheckFlag(flags_, CharaFlag::kFiring)) {
        gunSpinSpeed_ *= kSpinDown;
        if (gunSpinSpeed_ < kSpinStop) gunSpinSpeed_ = 0.0f;
        // Resetting the counter makes the next trigger pull shoot on its first frame.
        fireCounter_ = 0;
        muzzleFlashFrame_ = 0;
        // An overheated gun is cooled by CoolGun instead; cooling it here as well would double the
        // rate.
        if (!CheckFlag(flags_, CharaFlag::kOverheated)) gunHeat_ = std::max(gunHeat_ - kCoolPerFrame, 0.0f);
        return;
    }
    if (CheckFlag(flags_, CharaFlag::kOverheated)) return;
    gunSpinSpeed_ = kFiringSpin;
    const float roll = static_cast<float>(plat::Random() % 50 - 25);
    const plat::Matrix flash = RotationZ(roll) * plat::MatrixTranslation(muzzleFlashOffset_) * barrelFrame_;
    // The counter goes back to 0 on a shot and is then incremented below, so shots fall on firing
    // frames 0, 7, 14 and so on.
    if (fireCounter_ % kFrameBetweenShots == 0) {
        Shoot();
        muzzleFlashFrame_ = 1;
        fireCounter_ = 0;
        ToonShader::GetInstance().AddPointLight(plat::TransformCoord(muzzleFlashOffset_, barrelFrame_));
    } else {
        muzzleFlashFrame_ = 0;
    }
    ++fireCounter_;
    // The shot's frame shows the right half of the flash image; the others its left edge only.
    const float frame = static_cast<float>(muzzleFlashFrame_);
    QuadBatch::GetInstance().AddQuad(kFlashSize, kFlashSize, kWhite, flash, true,
                                     muzzleFlashTexture_ ? muzzleFlashTexture_->texture.get() : nullptr, frame / 2.0f,
                                     0.0f, frame, 1.0f);
}

void JeepBase::Shoot() {
    // The spinning barrel matrix can be used here because the muzzle point and the firing
    // direction both lie on the spin axis, z, which the spin leaves unchanged.
    const plat::Vec3 muzzle = plat::TransformCoord(kMuzzlePoint, matrices_[kBarrelMatrix]);
    plat::Vec3 direction;
    GetFireDir(direction);
    // The bullet inherits the jeep's velocity; the turret frame throws the casing out.
    if (bulletManager_) bulletManager_->Fire(muzzle, direction, velocity_, matrices_[kTurretMatrix], kSpread);
}

plat::Vec3& JeepBase::GetFireDir(plat::Vec3& direction) {
    direction = plat::Normalize(MatrixRow(matrices_[kBarrelMatrix], 2));
    return direction;
}

void JeepBase::HeatGun() {
    if (CheckFlag(flags_, CharaFlag::kOverheated)) return;
    gunHeat_ += kHeatPerFrame;
    // From cold this takes about 500 calls (500 x 0.002 = 1). Clearing the firing bit stops the
    // gun at once, and StartFire refuses to set it again while the overheated bit stands.
    if (gunHeat_ >= 1.0f) {
        gunHeat_ = 1.0f;
        SetFlag(flags_, CharaFlag::kOverheated);
        ClearFlag(flags_, CharaFlag::kFiring);
    }
}

void JeepBase::CoolGun() {
    if (!CheckFlag(flags_, CharaFlag::kOverheated)) return;
    ++overheatCounter_;
    gunHeat_ = std::max(gunHeat_ - kCoolPerFrame, 0.0f);
    // The lock lasts a fixed 400 frames and does not depend on the heat, which is already gone
    // after about 200 (1 / 0.005). The counter restarts from 0 so that the next overheating lasts
    // as long.
    if (overheatCounter_ == kOverheatFrames) {
        overheatCounter_ = 0;
        ClearFlag(flags_, CharaFlag::kOverheated);
    }
}

// ---- Drawing ----

void JeepBase::DrawPart(std::size_t matrix, std::size_t mesh) {
    // A part whose mesh is absent is skipped, so a vehicle without some optional mesh still draws
    // the rest.
    if (!meshes_[mesh]) return;
    ToonShader& shader = ToonShader::GetInstance();
    shader.SetMatrix("mW", matrices_[matrix]);
    shader.DrawMesh(meshes_[mesh]);
}

void JeepBase::DrawPartShadow(std::size_t matrix, std::size_t mesh) {
    if (!meshes_[mesh]) return;
    ShadowMap& shadow = ShadowMap::GetInstance();
    shadow.SetMatrix("mW", matrices_[matrix]);
    shadow.DrawMesh(meshes_[mesh]);
}

void JeepBase::Draw() {
    if (destructionState_ != 0) return;
    ToonShader& shader = ToonShader::GetInstance();
    shader.SetFloat("RefPower", kBodyRefPower);
    DrawPart(kBodyMatrix, kBodyMesh);
    // These shader values stay set between draws, so the tyres need 0 here, and both values are
    // put back to 0 at the end for whatever is drawn next.
    shader.SetFloat("RefPower", 0.0f);
    for (std::size_t tire = 1; tire <= kTireCount; ++tire) DrawPart(tire, kTireMesh);
    shader.SetFloat("RefPower", kBodyRefPower);
    DrawPart(kTurretMatrix, kTurretMesh);
    // The gun glows as it heats.
    shader.SetFloat("OverHeatCol", gunHeat_ * gunHeat_);
    DrawPart(kBarrelMatrix, kGunMesh);
    shader.SetFloat("OverHeatCol", 0.0f);
    shader.SetFloat("RefPower", 0.0f);
}

void JeepBase::DrawBroken() {
    if (destructionState_ != 1) return;
    for (std::size_t tire = 1; tire <= kTireCount; ++tire) DrawPart(tire, kBrokenTireMesh);
    DrawPart(kBodyMatrix, kBrokenBodyMesh);
}

void JeepBase::DrawShadow() {
    // The parts chosen here mirror Draw and DrawBroken; change them together, or a shadow will not
    // match its jeep. The wreck has no turret or gun.
    if (destructionState_ == 0) {
        DrawPartShadow(kBodyMatrix, kBodyMesh);
        for (std::size_t tire = 1; tire <= kTireCount; ++tire) DrawPartShadow(tire, kTireMesh);
        DrawPartShadow(kTurretMatrix, kTurretMesh);
        DrawPartShadow(kBarrelMatrix, kGunMesh);
    } else if (destructionState_ == 1) {
        for (std::size_t tire = 1; tire <= kTireCount; ++tire) DrawPartShadow(tire, kBrokenTireMesh);
        DrawPartShadow(kBodyMatrix, kBrokenBodyMesh);
    }
}

void JeepBase::UpdateTireMarks() { tireMarks_.Queue(); }

// ---- The wreck ----

void JeepBase::StartExplosion() {
    CharaBase::StartExplosion();
    // The tyre centres come from the matrices as last built, so they are where the tyres stood
    // when those were last updated.
    wreck_.Start(TireCentres(), tireShifts_);
}

void JeepBase::UpdateExplosion() {
    CharaBase::UpdateExplosion();
    // The tumble and the tyre shifts show only after UpdateBodyMatrix and UpdateTireMatrices have
    // run again.
    wreck_.Update(position_, gravity_, matrices_[kBodyMatrix].Translation(), tireShifts_);
}
