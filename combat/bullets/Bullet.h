// Bullet: the machine-gun bullet of the jeeps and the watch towers, a fast straight shot (15 units per frame,
// range 1000, power 25) drawn as a glowing streak: four camera-facing quads between its placements of the last
// five frames, queued into the quad batch by its own Update.
#pragma once

#include "combat/bullets/BulletBase.h"

#include <array>

class Texture;

class Bullet : public BulletBase {
public:
    static constexpr const char* kTrailTexturePath = "data/bullet/jet2.png";
    static constexpr const char* kFireSoundPath = "data/Sound/SE/Turret06.wav";
    static constexpr float kSpeed = 15.0f;
    static constexpr float kPower = 25.0f;

    // The trail texture and the fire sound (one copy, not positional) from the resource cache; not in flight.
    Bullet();

    // Velocity = direction x 15 (the direction is not normalised); the streak starts collapsed at the muzzle.
    void Fire(const plat::Vec3& position, const plat::Vec3& direction) override;
    void Reset() override {}
    // The object, enemy, player and ground tests; without a hit the bullet moves, its trail shifts and the streak
    // is queued; then the range.
    void Update() override;

private:
    void ShiftTrail();
    void QueueStreak() const;

    Texture* trailTexture_ = nullptr;  // not owned; null when it did not load
    std::array<plat::Matrix, 5> trail_;
};
