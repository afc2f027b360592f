// SandSmokeByRun: the dust behind a moving vehicle's wheels: one puff per emission, its size and alpha growing
// with the vehicle's speed up to 1 unit per frame; nothing below 0.01. Puffs are queued only while they are in
// front of the camera, but move and fade in any case.
#pragma once

#include "engine/effects/BillboardEffect.h"

class SandSmokeByRun : public BillboardEffect {
public:
    // "data/effect/Smoke02.png" from the resource cache.
    SandSmokeByRun();
    ~SandSmokeByRun() override;

    void Emit(const plat::Vec3& wheelPosition, const plat::Vec3& vehicleVelocity);
    void Update();
};
