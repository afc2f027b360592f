/*
 * Turns a kind number into a call of the matching Camera setter and keeps the followed object in
 * step between manager and behaviour. The target is held twice, here for the next selection and in
 * the running behaviour, so the target methods must treat both copies.
 */
#include "engine/camera/CameraManager.h"

namespace {

// Sizes the table and bounds ChangeAction's range check. Raising it without adding a setter would
// leave a null entry that passes the check.
constexpr int kKindCount = 8;

// The setter of Camera that builds each kind's behaviour, by kind.
using ActionSetter = void (Camera::*)(CameraTarget*);
constexpr ActionSetter kActionSetters[kKindCount] = {
    &Camera::SetActionTitle,           // 0
    &Camera::SetActionNormal,          // 1
    &Camera::SetActionFPS,             // 2
    &Camera::SetActionMissionComp,     // 3
    &Camera::SetActionBossAppearance,  // 4
    &Camera::SetActionToNowMove,       // 5
    &Camera::SetActionToTargetMove,    // 6
    &Camera::SetActionLookAtObject,    // 7
};

// The cut-scene kinds report their end through the done flag, so selecting one starts it afresh.
bool ClearsDoneFlag(int kind) { return kind == 4 || kind == 5 || kind == 6; }

}  // namespace

CameraManager& CameraManager::GetInstance() {
    static CameraManager instance;
    return instance;
}

void CameraManager::CreateCamera() { camera_ = std::make_shared<Camera>(); }

void CameraManager::ChangeAction(int kind) {
    if (!camera_ || kind < 0 || kind >= kKindCount) return;
    const ActionSetter setter = kActionSetters[kind];
    if (ClearsDoneFlag(kind)) camera_->SetDoneFlag(0);
    ((*camera_).*setter)(target_);
}

void CameraManager::SetTarget(CameraTarget* target) {
    target_ = target;
    if (camera_ && camera_->GetAction()) camera_->GetAction()->SetTarget(target);
}

void CameraManager::ClearTarget() { SetTarget(nullptr); }

void CameraManager::ForgetTarget(const CameraTarget* target) {
    if (!target) return;
    if (target_ == target) target_ = nullptr;
    // The behaviour's copy is compared on its own, so one that follows a different object keeps
    // it.
    if (camera_ && camera_->GetAction() && camera_->GetAction()->GetTarget() == target) {
        camera_->GetAction()->SetTarget(nullptr);
    }
}
