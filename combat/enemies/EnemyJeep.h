// EnemyJeep: the enemies' armed jeep, the same JeepBase as the player's, driven by an exchangeable behaviour
// state instead of the controls. It adds the trigger that makes it attack when the player comes within 300 (or
// within 500 while the player fires), a personal attack offset so that several jeeps chase different points
// beside the player, its own speed limit (one cap of 1.35 for both directions), run smoke from its rear tyres,
// and the disappearance of its wreck once it has burned 1000 frames and lies out of view.
//
// Owned by the enemy list through a plain pointer and deleted through the virtual destructor; the list deletes
// it the frame after its active flag goes clear. Made on the loading thread or the main thread, updated on the
// main thread only.
#pragma once

#include "combat/vehicles/JeepBase.h"

#include <memory>

class EnemyActionBase;

class EnemyJeep : public JeepBase {
public:
    // The attack trigger: always within kTriggerRange of the player, within kFiringTriggerRange while the
    // player fires.
    static constexpr float kTriggerRange = 300.0f;
    static constexpr float kFiringTriggerRange = 500.0f;
    // The wreck may vanish after this many frames of burning.
    static constexpr int kDisappearFrames = 1000;
    static constexpr float kSpeedCap = 1.35f;
    static constexpr float kStopBelow = 0.01f;

    // No behaviour state, attack offset 0. The enemy factory sets the rest and places the part frames.
    EnemyJeep();
    ~EnemyJeep() override;

    // The jeep keeps its parts until it is deleted.
    void Release() override;
    // The behaviour state's frame (none: nothing moves), then, while intact and not attacking, the trigger.
    void Update() override;
    // After 1000 frames of wreck: the active flag goes clear the first frame the body is off screen.
    void CheckDisappear() override;
    void SetActionAttack() override;
    void SetActionWait() override;
    void SetActionExplotion() override;
    // Sand smoke under the two rear tyres.
    void EmitRunSmoke() override;
    // Stops below 0.01; caps the speed at 1.35 when the horizontal speed is above it.
    void LimitSpeed() override;

    float GetAttackOffset() const { return attackOffset_; }
    void SetAttackOffset(float offset) { attackOffset_ = offset; }
    // Null until a setter or the trigger gives one.
    EnemyActionBase* GetAction() const { return action_.get(); }

private:
    void CheckAttackTrigger();

    std::shared_ptr<EnemyActionBase> action_;
    float attackOffset_ = 0.0f;  // -30 to 30, added to the player's x and z
};
