#include "combat/enemies/EnemyJeep.h"

#include "combat/enemies/EnemyActionBase.h"
#include "combat/geometry/WorldHelpers.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/input/DebugText.h"
#include "engine/util/FlagBits.h"

#include <cmath>
#include <memory>

namespace {

// The run smoke rises from one unit below each rear tyre's offset.
constexpr int kRearTires[] = {2, 3};
constexpr float kSmokeBelowTire = 1.0f;

}  // namespace

EnemyJeep::EnemyJeep() = default;

EnemyJeep::~EnemyJeep() { action_.reset(); }

void EnemyJeep::Release() {}

void EnemyJeep::Update() {
    DebugText::GetInstance().Print("pow :  X:%8.4f Y:%8.4f Z:%8.4f", static_cast<double>(velocity_.x),
                                   static_cast<double>(velocity_.y), static_cast<double>(velocity_.z));
    // A copy: a setter called during the state's frame must not delete the running state.
    if (const std::shared_ptr<EnemyActionBase> action = action_) action->Update(static_cast<JeepBase*>(this));
    if (destructionState_ == 1) return;
    if (actionKind_ != ActionKind::kAttack) CheckAttackTrigger();
    DebugText::GetInstance().Print("EnemyHP : %d", hitPoints_);
}

// The switch leaves the action kind as it is, so the trigger is tested again every frame while it holds and
// keeps renewing the attack; the jeep goes on attacking once the player has left.
void EnemyJeep::CheckAttackTrigger() {
    const Player* player = PlayerManager::GetInstance().GetPlayer();
    if (!player) return;
    const float distance = plat::Length(player->GetPosition() - position_);
    const bool playerFiring = CheckFlag(player->GetFlags(), CharaFlag::kFiring);
    if (distance <= kTriggerRange || (distance <= kFiringTriggerRange && playerFiring)) {
        action_ = std::make_shared<ActionAttack>(attackOffset_);
    }
}

void EnemyJeep::CheckDisappear() {
    if (explosionCounter_ < kDisappearFrames) return;
    explosionCounter_ = kDisappearFrames;
    if (!IsOnScreen(&matrices_[kBodyMatrix])) ClearFlag(flags_, CharaFlag::kActive);
}

void EnemyJeep::SetActionAttack() {
    SetFlag(markerFlags_, 0x01);
    action_ = std::make_shared<ActionAttack>(attackOffset_);
    actionKind_ = ActionKind::kAttack;
}

void EnemyJeep::SetActionWait() {
    action_ = std::make_shared<ActionWait>();
    actionKind_ = ActionKind::kWait;
}

void EnemyJeep::SetActionExplotion() {
    action_ = std::make_shared<ActionExplotion>();
    actionKind_ = ActionKind::kExplosion;
}

void EnemyJeep::EmitRunSmoke() {
    for (const int tire : kRearTires) {
        const plat::Vec3& offset = GetTireOffset(tire);
        const plat::Vec3 point =
            plat::TransformCoord({offset.x, offset.y - kSmokeBelowTire, offset.z}, matrices_[kBodyMatrix]);
        runSmoke_->Emit(point, velocity_);
    }
}

// One cap whichever way the jeep rolls; the horizontal speed is taken before a standing jeep is stopped.
void EnemyJeep::LimitSpeed() {
    const float horizontal = std::sqrt(velocity_.x * velocity_.x + velocity_.z * velocity_.z);
    if (plat::Length(velocity_) < kStopBelow) {
        velocity_ = {0.0f, 0.0f, 0.0f};
        yawSpeed_ = 0.0f;
    }
    if (horizontal > kSpeedCap) velocity_ = plat::Normalize(velocity_) * kSpeedCap;
}
