// EnemyPlane: the enemy's plane, the only concrete PlaneBase. It has no gun. Its behaviour state stands it on
// the ground with idling propellers (object mode: bullets stop on it without damage, no marker), flies it off,
// or lets it fall as a wreck; with no state, which is how the enemy factory makes it, it stands where it was
// placed and its part matrices are not rebuilt. It cannot be made to attack or wait.
//
// Owned by the enemy list through a plain pointer and deleted through the virtual destructor; the wreck stays in
// the list. Updated and drawn on the main thread only.
#pragma once

#include "combat/vehicles/PlaneBase.h"

#include <memory>

class EnemyActionBase;

class EnemyPlane : public PlaneBase {
public:
    // No behaviour state. The enemy factory sets name, hit points and defence.
    EnemyPlane();
    ~EnemyPlane() override;

    // One frame of the behaviour state; nothing without one.
    void Update() override;
    // Never: a plane is not among the moving enemies that leave run smoke.
    bool IsMoving() override;
    // Pushes do nothing more to a plane.
    void OnHitObstacle() override;
    // Each replaces the behaviour state with a new one; none writes the action kind.
    void SetActionExplotion() override;
    // Also: object mode (bullets stop, no damage) and no screen marker.
    void SetActionObject() override;
    // Climb counter 0; also: out of object mode, and the screen marker shown.
    void SetActionFly() override;

    // Null until a setter gives one.
    EnemyActionBase* GetAction() const { return action_.get(); }

private:
    std::shared_ptr<EnemyActionBase> action_;
};
