/*
 * Turns a wheel's motion into one dust puff whose strength follows the speed. Emit settles size,
 * opacity and drift once; Update afterwards just grows the puff and leaves the rest to the shared
 * billboard step.
 */
#include "engine/effects/SandSmokeByRun.h"

#include <algorithm>

namespace {

constexpr BillboardRules kRules{
    .quadSize = 2.0f, .additive = false, .fade = 2.0f, .removeAtZero = true, .onlyOnScreen = true};
// Slower than this per frame, a wheel raises no dust.
constexpr float kSlowest = 0.01f;

}  // namespace

SandSmokeByRun::SandSmokeByRun() : BillboardEffect("data/effect/Smoke02.png") {}

SandSmokeByRun::~SandSmokeByRun() = default;

void SandSmokeByRun::Emit(const plat::Vec3& wheelPosition, const plat::Vec3& vehicleVelocity) {
    // At speed 0.5 the scale lies between 0.4 and about 1.59 and the alpha between 50 and 100. The
    // cap stops faster vehicles from pushing the alpha past 200.
    const float k = std::min(plat::Length(vehicleVelocity), 1.0f);
    if (k < kSlowest) return;
    const float scale = static_cast<float>(RandomBelow(150) + 50) * 0.016f * k;
    const float roll = static_cast<float>(RandomBelow(360));
    const float alpha = static_cast<float>(RandomBelow(101) + 100) * k;
    const int g = RandomBelow(50);

    // The drift uses the full velocity reversed, not the capped k, plus a constant lift.
    auto particle = NewParticle(wheelPosition, -vehicleVelocity + plat::Vec3{0.0f, 0.12f, 0.0f});
    SetScaleAndRoll(*particle, scale, roll);
    SetColor(*particle, alpha, 180 - g, 170 - g, 120 - g);
    particles_.push_back(std::move(particle));
}

void SandSmokeByRun::Update() {
    StepBillboards(particles_, kRules, texture_, [](SMOKE_PARTICLE& p) { GrowParticle(p, 1.04f); });
}
