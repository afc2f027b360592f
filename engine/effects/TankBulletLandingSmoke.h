// TankBulletLandingSmoke: where a tank shell lands: a dark fireball from the 8x8 cells of
// data/effect/Explotion.png, a column of 20 to 29 smoke puffs, the blast shake of the camera and the landing
// sound. One effect serves the whole map: a second shell within the fireball's 64 frames restarts the same
// fireball at its own point. Clear deletes the smoke only; the fireball runs on.
#pragma once

#include <memory>

#include "engine/effects/BillboardEffect.h"
#include "engine/sound/Sound.h"

class TankBulletLandingSmoke : public BillboardEffect {
public:
    static std::shared_ptr<TankBulletLandingSmoke> Create();

    // The sheet "data/effect/Explotion.png", "data/effect/Smoke02.png" and the sound
    // "data/Sound/SE/LandingTankBullet.wav" (one copy, not positional) from the resource cache.
    TankBulletLandingSmoke();
    ~TankBulletLandingSmoke() override;

    void Emit(const plat::Vec3& point, float fireballSize);
    void Update();

    unsigned GetFireballFrame() const { return fireballFrame_; }
    int GetFireballAlpha() const { return fireballAlpha_; }

private:
    Texture* fireballTexture_;  // resource cache
    Sound* sound_;              // resource cache
    plat::Vec3 fireballPosition_;
    // 0 at construction with alpha 0, so a map's first 64 updates queue an invisible fireball.
    unsigned fireballFrame_ = 0;
    float fireballSize_ = 0.0f;
    int fireballAlpha_ = 0;
};
