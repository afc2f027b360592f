// TankMuzzleSmoke: the cannon's shot: a flash on the barrel's axis, 8 units ahead of the barrel frame, growing
// from 0 to 15 units over six frames (not camera-facing), and 5 to 10 smoke puffs strung out along the barrel
// direction that rise and slow down.
#pragma once

#include "engine/effects/BillboardEffect.h"
#include "platform/math/Matrix.h"

class TankMuzzleSmoke : public BillboardEffect {
public:
    // "data/effect/Smoke02.png" and the flash "data/effect/TankMuzzleFlash.png" from the resource cache.
    TankMuzzleSmoke();
    ~TankMuzzleSmoke() override;

    void Emit(const plat::Vec3& muzzle, const plat::Vec3& direction, const plat::Matrix& barrel);
    void Update();

private:
    void QueueFlash();

    Texture* flashTexture_;  // resource cache
    float flashSize_ = 0.0f;
    int flashAlpha_ = 0;
    plat::Matrix flashMatrix_;
};
