// SandSmokeByWatchTower: the dust clouds of a collapsing watch tower, started below the given position by the
// tower's own drop and 5 units toward the camera, so that they stand in front of the falling tower.
#pragma once

#include "engine/effects/BillboardEffect.h"

class SandSmokeByWatchTower : public BillboardEffect {
public:
    // "data/effect/Smoke02.png" from the resource cache.
    SandSmokeByWatchTower();
    ~SandSmokeByWatchTower() override;

    void Emit(const plat::Vec3& position, float drop);
    void Update();
};
