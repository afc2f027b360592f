// TankBullet: the shell of the enemy tanks, a slower mesh (6 units per frame, range 500, power 80) that falls
// under gravity, lights its surroundings while it flies and bursts with a blast of radius 60 where it lands.
// Shells are tested against the player, the ground (up to 10 units beyond their step) and the map objects, never
// against the enemies.
#pragma once

#include "combat/bullets/BulletBase.h"

class Mesh;

class TankBullet : public BulletBase {
public:
    static constexpr const char* kShellMeshPath = "data/bullet/Tank_Bullet02.x";
    static constexpr const char* kFireSoundPath = "data/Sound/SE/TankBullet.wav";
    static constexpr float kSpeed = 6.0f;
    static constexpr float kPower = 80.0f;
    static constexpr float kBlastRadius = 60.0f;

    // The shell mesh and the fire sound (one copy, not positional) from the resource cache; not in flight.
    TankBullet();

    // Velocity = the direction normalised x 6.
    void Fire(const plat::Vec3& position, const plat::Vec3& direction) override;
    void Reset() override {}
    // The player, ground and object tests; without a hit the shell falls, moves, lights and turns along its
    // flight; then the range.
    void Update() override;
    // The shell mesh with the toon shader.
    void Draw() override;
    // Always tested, accepting the ground up to 10 units beyond the step: the landing blast.
    bool CheckGroundHit() override;
    // Tested over the launch speed, not the current step; the hit also bursts.
    bool CheckPlayerHit() override;
    // Range 500.
    void CheckRange() override;

private:
    Mesh* shellMesh_ = nullptr;  // not owned; null when it did not load
    float gravity_ = 0.01f;      // taken off the vertical velocity each frame
};
