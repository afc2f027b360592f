/*
 * Moves, aims, fires and draws a tank in separate steps that share the part matrices, the speed,
 * the flags and the fire counter. FollowGround changes position and rotation but not the body
 * matrix, so its result shows once the caller rebuilds that matrix. UpdateTurretMatrix multiplies
 * onto the body matrix and UpdateBarrelMatrix onto the turret matrix, which fixes their order. The
 * cannon, smoke and drawing steps take the matrices as they stand.
 */
#include "combat/vehicles/TankBase.h"

#include "combat/bullets/BulletManager.h"
#include "combat/geometry/WorldHelpers.h"
#include "combat/vehicles/PartDrawing.h"
#include "combat/vehicles/VehicleData.h"
#include "engine/effects/SandSmokeByFireBullet.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/effects/TankMuzzleSmoke.h"
#include "engine/shading/ToonShader.h"
#include "engine/util/Angles.h"
#include "engine/util/FlagBits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStartRecoilAmplitude = 20.0f;
constexpr float kExplosionSize = 50.0f;
constexpr float kFriction = 0.95f;
constexpr float kTrackScrollPerSpeed = 0.12f;
constexpr float kIsMovingSpeed = 0.05f;
constexpr float kObstacleBounce = 0.6f;

// Ground following: front left, front right, rear left, rear right, in the body frame.
constexpr plat::Vec3 kProbes[4] = {
    {-1.0f, -1.0f, 2.0f}, {1.0f, -1.0f, 2.0f}, {-1.0f, -1.0f, -2.5f}, {1.0f, -1.0f, -2.5f}};
enum Probe { kFrontLeft = 0, kFrontRight = 1, kRearLeft = 2, kRearRight = 3 };
constexpr float kAirborneDistance = 3.0f;
constexpr float kGroundGravity = 0.1f;
constexpr float kFallGrowth = 0.05f;
// Spacing of kProbes: 2.0 - (-2.5) = 4.5 along the body and 1.0 - (-1.0) = 2.0 across it. Moving a
// probe without changing these two falsifies the slope angles in FollowGround.
constexpr float kFrontToRear = 4.5f;
constexpr float kLeftToRight = 2.0f;
constexpr float kTiltCorrection = 0.3f;

// The cannon.
constexpr plat::Vec3 kMuzzlePoint{0.0f, 0.0f, 8.0f};
constexpr plat::Vec3 kFireSmokePoint{0.0f, -3.0f, 3.0f};
constexpr plat::Vec3 kFlashLights[2] = {{2.0f, 0.0f, 4.0f}, {-2.0f, 0.0f, 4.0f}};
constexpr int kFlashLightFrames = 2;
constexpr float kRecoilAmplitude = 2.0f;

constexpr float kRunSmokeSpeed = 1.5f;
constexpr float kRunSmokeDrop = 1.0f;
constexpr float kRefPower = 0.2f;

// Matrix and mesh numbers differ for the same word: "turret" is matrix 1 but mesh 3, so an index
// from one table must not be used with the other.
const PartTable& MatrixTable() {
    static const PartTable table = {{"body", 0}, {"turret", 1}, {"barrett", 2}};
    return table;
}

const PartTable& MeshTable() {
    static const PartTable table = {
        {"body", 0}, {"caterpillar", 1}, {"barrett", 2}, {"turret", 3}, {"break", 4}, {"breakbarrett", 5}, {"coll", 6},
    };
    return table;
}

plat::Vec3 Forward(const plat::Matrix& m) { return {m.m[2][0], m.m[2][1], m.m[2][2]}; }

}  // namespace

TankBase::TankBase() {
    // The slots must exist before LoadData, because the reader refuses a slot beyond the vector's
    // size.
    meshes_.assign(kMeshCount, nullptr);
    matrices_.assign(kMatrixCount, plat::MatrixIdentity());
    recoilAmplitude_ = kStartRecoilAmplitude;
    explosionSize_ = kExplosionSize;
    LoadData();
    muzzleSmoke_ = std::make_shared<TankMuzzleSmoke>();
}

TankBase::~TankBase() { muzzleSmoke_.reset(); }

void TankBase::Release() {}

void TankBase::LoadData() {
    VehicleDataFields fields;
    fields.meshWords = &TankDataFormat().meshWords;
    fields.meshes = &meshes_;
    fields.textures = {{"muzzleflash", &muzzleFlashTexture_}};
    fields.offsets = {{"barrett", &turretOffset_}, {"turret", &barrelOffset_}};
    fields.height = &height_;
    fields.collisionRadius = &collisionRadius_;
    fields.sphereRadius = &sphereRadius_;
    ReadVehicleData(kTankDataPath, fields);
}

plat::Matrix* TankBase::GetMatrix(const std::string& part) { return MatrixByName(MatrixTable(), part); }

Mesh* TankBase::GetMesh(const std::string& part) { return MeshByName(MeshTable(), part); }

Mesh* TankBase::GetCollisionMesh() { return meshes_[kCollisionMesh]; }

bool TankBase::IsMoving() { return speed_ > kIsMovingSpeed || speed_ < -kIsMovingSpeed; }

void TankBase::OnHitObstacle() { speed_ *= kObstacleBounce; }

// ---- Driving ----

void TankBase::Accel(float amount) {
    // Clamped first, so the tracks scroll by the speed really reached: 0.45 plus 0.1 gives 0.5,
    // and the scroll drops by 0.06.
    speed_ = std::clamp(speed_ + amount, -kMaxSpeed, kMaxSpeed);
    trackScroll_ -= speed_ * kTrackScrollPerSpeed;
    SetFlag(flags_, CharaFlag::kThrottle);
}

void TankBase::ApplyFriction() {
    // Reads the throttle flag that Accel sets and does not clear it, so friction stays off until
    // the flag is cleared. From 0.5, 45 calls bring the speed below the limit of IsMoving.
    if (!CheckFlag(flags_, CharaFlag::kThrottle)) speed_ *= kFriction;
}

// ---- Part frames ----

void TankBase::UpdateTurretMatrix() {
    turretYaw_ = std::fmod(turretYaw_, 360.0f);
    // fmod keeps the sign, so a negative yaw needs one more turn: 725 becomes 5, while -30 becomes
    // 330.
    if (turretYaw_ < 0.0f) turretYaw_ += 360.0f;
    // Rotating first turns the turret about its own pivot; the offset then places that pivot on
    // the body. The other order would swing the turret around the body's origin.
    matrices_[kTurretMatrix] = plat::MatrixRotationY(turretYaw_ * kRadiansPerDegree) *
        plat::MatrixTranslation(turretOffset_) * matrices_[kBodyMatrix];
}

void TankBase::UpdateBarrelMatrix() {
    barrelPitch_ = std::clamp(barrelPitch_, kMinBarrelPitch, kMaxBarrelPitch);
    matrices_[kBarrelMatrix] = plat::MatrixRotationX(barrelPitch_ * kRadiansPerDegree) *
        plat::MatrixTranslation(barrelOffset_) * matrices_[kTurretMatrix];
}

// ---- Ground following ----

void TankBase::FollowGround() {
    const plat::Matrix& body = matrices_[kBodyMatrix];
    const plat::Vec3 down = plat::TransformNormal({0.0f, -1.0f, 0.0f}, body);
    float distances[4];
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const plat::RayHit hit = CastOnGround(plat::TransformCoord(kProbes[i], body), down);
        // A probe that misses counts as distance 0: over a hole the body is lifted, not dropped.
        distances[i] = hit.hit ? hit.distance : 0.0f;
        sum += distances[i];
    }
    const float mean = sum / 4.0f;
    if (mean > kAirborneDistance) {
        position_.y -= gravity_;
        gravity_ += kFallGrowth;
        ClearFlag(flags_, CharaFlag::kOnGround);
    } else {
        gravity_ = kGroundGravity;
        position_.y += height_ - mean;
        SetFlag(flags_, CharaFlag::kOnGround);
    }
    // Only part of the measured slope each frame, so the body settles onto the ground over a few frames.
    rotation_.x +=
        kTiltCorrection * std::atan2(distances[kFrontLeft] - distances[kRearLeft], kFrontToRear) * kDegreesPerRadian;
    // Roll compares the two front probes, as pitch above compares the two left ones; the rear
    // right probe counts only in the mean. For the pitch, distances of 1.45 in front and 1.0
    // behind give atan2(0.45, 4.5), about 5.7 degrees, of which 1.7 are added this frame.
    rotation_.z +=
        kTiltCorrection * std::atan2(distances[kFrontLeft] - distances[kFrontRight], kLeftToRight) * kDegreesPerRadian;
}

void TankBase::EmitRunSmoke() {
    const plat::Matrix& body = matrices_[kBodyMatrix];
    const plat::Vec3 velocity = plat::Normalize(Forward(body)) * speed_ * kRunSmokeSpeed;
    for (const Probe rear : {kRearLeft, kRearRight}) {
        const plat::Vec3 point{kProbes[rear].x, kProbes[rear].y - kRunSmokeDrop, kProbes[rear].z};
        runSmoke_->Emit(plat::TransformCoord(point, body), velocity);
    }
}

// ---- The cannon ----

void TankBase::UpdateCannon() {
    // Runs before the flag test, so that smoke already emitted keeps being updated after the
    // cannon stops firing.
    muzzleSmoke_->Update();
    if (!CheckFlag(flags_, CharaFlag::kFiring)) {
        // A pause restarts the count, so the first shell comes on the 240th frame of firing.
        fireCounter_ = 0;
        return;
    }
    ++fireCounter_;
    if (fireCounter_ % kFramesBetweenShells == 0) FireShell();
    // FireShell sets the count back to 0, so testing after it lights the shell's own frame and the
    // next two, counts 1 and 2. Tested before the shell, the count would be 240 and that first
    // frame would stay dark.
    if (fireCounter_ <= kFlashLightFrames) AddFlashLights();
}

void TankBase::FireShell() {
    const plat::Matrix& barrel = matrices_[kBarrelMatrix];
    const plat::Vec3 muzzle = plat::TransformCoord(kMuzzlePoint, barrel);
    plat::Vec3 direction = plat::TransformNormal({0.0f, 0.0f, 1.0f}, barrel);
    muzzleSmoke_->Emit(muzzle, direction, barrel);
    // Without a bullet pool no shell flies, but the smoke, the recoil and the count's reset still
    // happen.
    if (bulletManager_) bulletManager_->Fire(muzzle, direction, velocity_, matrices_[kBodyMatrix], 0.0f);
    fireCounter_ = 0;
    fireSmoke_->Emit(plat::TransformCoord(kFireSmokePoint, barrel), plat::Normalize(Forward(barrel)));
    recoilAmplitude_ = kRecoilAmplitude;
    recoilCounter_ = 0;
}

void TankBase::AddFlashLights() {
    ToonShader& shader = ToonShader::GetInstance();
    for (const plat::Vec3& light : kFlashLights)
        shader.AddPointLight(plat::TransformCoord(light, matrices_[kBarrelMatrix]));
}

// ---- Drawing ----

void TankBase::Draw() {
    if (destructionState_ != 0) return;
    ToonShader& shader = ToonShader::GetInstance();
    shader.SetFloat("RefPower", kRefPower);
    DrawPartMesh(matrices_[kBodyMatrix], meshes_[kBodyMesh]);
    shader.SetFloat("TexUV_Y", trackScroll_);
    DrawPartMesh(matrices_[kBodyMatrix], meshes_[kTrackMesh]);
    // Shader values outlast the draw call: without this reset the track scroll would also shift
    // the turret and barrel textures, and RefPower is cleared below for the same reason.
    shader.SetFloat("TexUV_Y", 0.0f);
    DrawPartMesh(matrices_[kTurretMatrix], meshes_[kTurretMesh]);
    DrawPartMesh(matrices_[kBarrelMatrix], meshes_[kBarrelMesh]);
    shader.SetFloat("RefPower", 0.0f);
}

void TankBase::DrawBroken() {
    if (destructionState_ != 1) return;
    DrawPartMesh(matrices_[kBodyMatrix], meshes_[kBrokenBodyMesh]);
    DrawPartMesh(matrices_[kTurretMatrix], meshes_[kBrokenTurretMesh]);
}

void TankBase::DrawShadow() {
    if (destructionState_ == 0) {
        DrawPartMeshShadow(matrices_[kBodyMatrix], meshes_[kBodyMesh]);
        DrawPartMeshShadow(matrices_[kBodyMatrix], meshes_[kTrackMesh]);
        DrawPartMeshShadow(matrices_[kTurretMatrix], meshes_[kTurretMesh]);
        DrawPartMeshShadow(matrices_[kBarrelMatrix], meshes_[kBarrelMesh]);
    } else if (destructionState_ == 1) {
        DrawPartMeshShadow(matrices_[kBodyMatrix], meshes_[kBrokenBodyMesh]);
        DrawPartMeshShadow(matrices_[kTurretMatrix], meshes_[kBrokenTurretMesh]);
    }
}
