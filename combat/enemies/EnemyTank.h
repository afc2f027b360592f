// EnemyTank: the enemy's tank, the only concrete TankBase. Its behaviour state (attack, wait, object or
// explosion) runs the tank's steps each frame; with no state, which is how the enemy factory makes it, it stands
// where it was placed and its part matrices are not rebuilt. The U key, a development key, makes the first tank
// updated in that frame read its data file again.
//
// Owned by the enemy list through a plain pointer and deleted through the virtual destructor; the wreck stays in
// the list. Updated and drawn on the main thread only.
#pragma once

#include "combat/vehicles/TankBase.h"

#include <memory>

class EnemyActionBase;

class EnemyTank : public TankBase {
public:
    // The key that makes a tank read its data file again.
    static constexpr int kReloadKey = 'U';

    // No behaviour state. The enemy factory sets name, hit points, defence, shells, marker and gravity.
    EnemyTank();
    ~EnemyTank() override;

    // One frame of the behaviour state (none: nothing), then the reload key.
    void Update() override;
    // Each replaces the behaviour state with a new one; none writes the action kind.
    void SetActionAttack() override;
    void SetActionWait() override;
    void SetActionExplotion() override;
    // Also: object mode (bullets stop, no damage) and no screen marker.
    void SetActionObject() override;

    // Null until a setter gives one.
    EnemyActionBase* GetAction() const { return action_.get(); }

private:
    // The U key's reload: what the file names replaces the tank's values, except a mesh or texture that fails
    // to load, which keeps the one the tank has; a missing file changes nothing.
    void ReloadData();

    std::shared_ptr<EnemyActionBase> action_;
};
