/*
 * Throws a burst of sand to both sides of a direction in a single call. Emit works out velocities
 * in a frame built from that direction and stores a turning rate in the particle, which Update
 * then applies step by step while the puffs slow, grow and fade.
 */
#include "engine/effects/SandSmokeByFireBullet.h"

namespace {

constexpr BillboardRules kRules{.quadSize = 4.0f, .additive = false, .fade = 3.0f};

}  // namespace

SandSmokeByFireBullet::SandSmokeByFireBullet() : BillboardEffect("data/effect/Smoke02.png") {}

SandSmokeByFireBullet::~SandSmokeByFireBullet() = default;

void SandSmokeByFireBullet::Emit(const plat::Vec3& position, const plat::Vec3& direction) {
    const plat::Matrix frame = DirectionFrame(direction);
    const int count = RandomBelow(10) + 20;
    for (int i = 0; i < count; ++i) {
        // Even puffs go to one side and turn one way, odd puffs the other.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const int g = RandomBelow(51);
        // Sideways speed is 0.3 to 0.597, far above the forward part of at most 0.05 either way.
        // An even puff has side -1, so it moves toward negative local x and gets a positive spin
        // of 2 to 11.
        const float sideways = side * static_cast<float>(RandomBelow(100) + 100) * 0.003f;
        const float up = static_cast<float>(RandomBelow(16) + 1) * 0.01f;
        const float forward = static_cast<float>(RandomBelow(100) - 50) * 0.001f;
        const float scale = static_cast<float>(RandomBelow(100) + 50) * 0.01f;
        const float roll = static_cast<float>(RandomBelow(360));
        const float spin = -side * static_cast<float>(RandomBelow(10) + 2);
        const int alpha = RandomBelow(150) + 106;

        auto particle = NewParticle(position, plat::TransformNormal({sideways, up, forward}, frame));
        SetScaleAndRoll(*particle, scale, roll);
        particle->rate = spin;
        // One random g shifts the three channels together, which varies the brightness but keeps
        // the sandy tint.
        SetColor(*particle, static_cast<float>(alpha), g + 140, g + 130, g + 80);
        particles_.push_back(std::move(particle));
    }
}

void SandSmokeByFireBullet::Update() {
    StepBillboards(particles_, kRules, texture_, [](SMOKE_PARTICLE& p) {
        // Only the horizontal speed is damped here, so the spread dies down while the vertical
        // speed is left alone.
        p.velocity.x *= 0.97f;
        p.velocity.z *= 0.97f;
        // Adds one step of the stored rate to the accumulated roll, so the starting angle is kept.
        p.roll = p.roll * RollMatrix(p.rate);
        GrowParticle(p, 1.02f);
    });
}
