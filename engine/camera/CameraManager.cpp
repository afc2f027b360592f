// CameraManager: see the header.
#include "engine/camera/CameraManager.h"

namespace {

constexpr int kKindCount = 8;

// The setter of Camera that builds each kind's behaviour, by kind. Each behaviour arrives with the part of the
// game that first selects it (the title view with the title world, the player's views with the player, the
// cut-scene moves with the stage scripts); until then its entry is empty and selecting that kind changes
// nothing, exactly like an unknown kind.
using ActionSetter = void (Camera::*)(CameraTarget*);
constexpr ActionSetter kActionSetters[kKindCount] = {};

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
    if (!setter) return;
    if (ClearsDoneFlag(kind)) camera_->SetDoneFlag(0);
    ((*camera_).*setter)(target_);
}

void CameraManager::SetTarget(CameraTarget* target) {
    target_ = target;
    if (camera_ && camera_->GetAction()) camera_->GetAction()->SetTarget(target);
}

void CameraManager::ClearTarget() { SetTarget(nullptr); }
