/*
 * Runs the jeep's frame through a replaceable control state and supplies the steps that depend on
 * the camera. The camera is looked up afresh at each use and may be absent, so the code that reads
 * it tests it first. The turret follows turretAimPoint_, a world point that StartGame places and
 * UpdateAim moves, while GetFireDir works from the barrel matrix. Update records the body matrix
 * last, after the state has run.
 */
#include "combat/player/Player.h"
#include "engine/util/Angles.h"

#include "combat/player/PlayerActionBase.h"
#include "engine/camera/CameraManager.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/input/Input.h"
#include "engine/input/Utility.h"
#include "engine/util/FlagBits.h"
#include "engine/util/MatrixHelpers.h"
#include "platform/math/Viewport.h"
#include "platform/os/Cursor.h"
#include "platform/os/KeyState.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The turret aims at the point this far along the camera's view.
constexpr float kAimDistance = 100.0f;
// The turret's aim point moves at most this far per frame.
constexpr float kAimStep = 5.0f;
// The fire direction keeps to the camera's aim point while it is within this many degrees of the barrel.
constexpr float kMaxAimDeviation = 20.0f;
// The title turret aims at the point under the mouse at this depth of the view.
constexpr float kTitleAimDepth = 0.2f;
// The camera kinds the player switches between.
constexpr int kThirdPersonKind = 1;
constexpr int kFirstPersonKind = 2;

Camera* CurrentCamera() { return CameraManager::GetInstance().GetCamera(); }

bool Pressed(int key) { return Input::GetKey(key) == Input::kPressed; }

}  // namespace

Player::Player() { bodyHistory.fill(plat::MatrixIdentity()); }

Player::~Player() { controlState_.reset(); }

void Player::Release() {}

void Player::Update() {
    ReadDevelopmentKeys();
    // The state may be replaced while it runs (the death in the middle of a frame); the copy keeps it alive
    // until its update returns.
    if (const std::shared_ptr<PlayerActionBase> state = controlState_) state->Update(*this);
    PushBodyHistory();
}

void Player::ReadDevelopmentKeys() {
    if (Pressed(plat::key::kUp)) ++hitPoints_;
    if (Pressed(plat::key::kDown)) --hitPoints_;
    if (Pressed('T')) {
        // The smoke itself tells which way the key switches. Hit points are set before the smoke
        // starts because CharaBase::StartDamageSmoke passes them to the first puff.
        if (damageSmoke_) {
            hitPoints_ = 100;
            StopDamageSmoke();
        } else {
            hitPoints_ = 50;
            StartDamageSmoke();
        }
    }
}

void Player::PushBodyHistory() {
    // Moves from the back so that no entry is overwritten before it has been moved: 3 goes to 4,
    // then 2 to 3, down to 0 to 1. The old entry 4 drops out.
    std::move_backward(bodyHistory.begin(), bodyHistory.end() - 1, bodyHistory.end());
    bodyHistory[0] = matrices_[kBodyMatrix];
}

void Player::StopDamageSmoke() { damageSmoke_.reset(); }

void Player::SetControlState(std::shared_ptr<PlayerActionBase> state) { controlState_ = std::move(state); }

void Player::StartExplosion() {
    JeepBase::StartExplosion();
    if (Camera* camera = CurrentCamera()) camera->SetShakeFlag(0);
}

void Player::SetRotationY(float degrees) {
    rotation_.y = degrees;
    if (Camera* camera = CurrentCamera()) camera->SetYaw(degrees);
}

void Player::EmitRunSmoke() {
    for (const plat::Vec3& offset : tireOffsets_) {
        // The unit is taken off in the body's own space, before the transform, so the puff stays
        // under the tyre when the jeep tilts.
        const plat::Vec3 underTyre{offset.x, offset.y - 1.0f, offset.z};
        runSmoke_->Emit(plat::TransformCoord(underTyre, matrices_[kBodyMatrix]), velocity_);
    }
}

void Player::UpdateGun() {
    JeepBase::UpdateGun();
    // CharaBase::StartFire refuses an overheated gun but leaves a firing flag that is already set,
    // so both flags are tested. Writing the shake on every call also ends it once firing stops.
    const bool shooting = CheckFlag(flags_, CharaFlag::kFiring) && !CheckFlag(flags_, CharaFlag::kOverheated);
    if (Camera* camera = CurrentCamera()) camera->SetShakeFlag(shooting ? 1 : 0);
}

plat::Vec3& Player::GetFireDir(plat::Vec3& direction) {
    const plat::Matrix& barrel = matrices_[kBarrelMatrix];
    const plat::Vec3 axis = plat::Normalize(MatrixRow(barrel, 2));
    const Camera* camera = CurrentCamera();
    const ActionBase* action = camera ? camera->GetAction() : nullptr;
    // Without a camera behaviour there is no aim point: the gun fires along its barrel.
    if (!action) {
        direction = axis;
        return direction;
    }
    const plat::Vec3 toAim = plat::Normalize(action->GetAimPoint() - barrel.Translation());
    // Rounding can put the dot product of two unit vectors just above 1, where acos gives NaN; NaN
    // > 20 is false, so the limit would be skipped.
    const float cosine = std::clamp(plat::Dot(toAim, axis), -1.0f, 1.0f);
    // At 15 degrees off the barrel the shot goes toward the aim point, at 25 along the axis.
    direction = std::acos(cosine) * kDegreesPerRadian > kMaxAimDeviation ? axis : toAim;
    return direction;
}

void Player::TurnTurretToward(const plat::Vec3& point) {
    MatrixLookAtPoint(matrices_[kTurretMatrix], point, MatrixRow(matrices_[kBodyMatrix], 1));
}

void Player::StartGame() {
    UpdateBodyMatrix();
    UpdateTurretMatrix();
    UpdateBarrelMatrix();
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    plat::SetCursorPosition(
        {static_cast<int>(present.backBufferWidth / 2), static_cast<int>(present.backBufferHeight / 2)});
    if (Camera* camera = CurrentCamera()) {
        if (ActionBase* action = camera->GetAction()) {
            // The behaviour runs once before the forward vector is taken from the eye and look-at
            // point, so the aim below does not use an earlier view.
            action->Update(*camera);
            camera->SetForward(plat::Normalize(camera->GetLookAt() - camera->GetEye()));
        }
        // Set outright, not in steps of kAimStep, so play begins with the turret already on the
        // camera's line.
        turretAimPoint_ = camera->GetEye() + camera->GetForward() * kAimDistance;
    }
    TurnTurretToward(turretAimPoint_);
}

void Player::AttachCamera() {
    CameraManager& cameras = CameraManager::GetInstance();
    cameras.ChangeAction(firstPerson != 0 ? kFirstPersonKind : kThirdPersonKind);
    cameras.SetTarget(this);
}

void Player::ToggleCamera() {
    firstPerson = firstPerson == 0 ? 1 : 0;
    AttachCamera();
}

void Player::UpdateAim() {
    if (aimEnabled == 0) return;
    const Camera* camera = CurrentCamera();
    if (!camera) return;
    const plat::Vec3 target = camera->GetEye() + camera->GetForward() * kAimDistance;
    plat::Vec3 step = target - turretAimPoint_;
    // A target 12 units away that stays put is reached in steps of 5, 5 and 2. Short steps are
    // taken whole, so a zero step is never normalized.
    if (plat::Length(step) >= kAimStep) step = plat::Normalize(step) * kAimStep;
    turretAimPoint_ += step;
    TurnTurretToward(turretAimPoint_);
}

void Player::UpdateTitleAim() {
    const plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) return;
    const plat::Point mouse = Utility::GetInstance().GetMousePosition();
    // The identity world matrix makes the result a world point. If there is none, the turret keeps
    // the pose it had before this call.
    const std::optional<plat::Vec3> point =
        plat::Unproject({static_cast<float>(mouse.x), static_cast<float>(mouse.y), kTitleAimDepth},
                        device->GetViewport(), device->GetTransform(plat::TransformKind::Projection),
                        device->GetTransform(plat::TransformKind::View), plat::MatrixIdentity());
    if (point) TurnTurretToward(*point);
}
