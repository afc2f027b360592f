// GasTankFire: the fire of one burning hole of a gas tank, additive flame puffs blown out along the hole's
// direction, plus the bullet-hole decal on the tank's skin, queued at every emission (the tank emits every
// frame while it stands, so the decal shows as long as it stands).
#pragma once

#include "engine/effects/BillboardEffect.h"

class GasTankFire : public BillboardEffect {
public:
    // "data/effect/Smoke02.png" and the hole "data/effect/BulletHole01.png" from the resource cache.
    GasTankFire();
    ~GasTankFire() override;

    // One flame puff at `point`, leaving mostly along `direction`, and the hole decal 0.02 out along it.
    void Emit(const plat::Vec3& point, const plat::Vec3& direction);
    void Update();

private:
    Texture* holeTexture_;  // resource cache
};
