// SandSmokeByFireBullet: the sand a tank's cannon blows up when it fires: 20 to 29 puffs sprayed to both sides
// of the barrel's direction, alternately, each turning the other way.
#pragma once

#include "engine/effects/BillboardEffect.h"

class SandSmokeByFireBullet : public BillboardEffect {
public:
    // "data/effect/Smoke02.png" from the resource cache.
    SandSmokeByFireBullet();
    ~SandSmokeByFireBullet() override;

    void Emit(const plat::Vec3& position, const plat::Vec3& direction);
    void Update();
};
