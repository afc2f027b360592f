/*
 * Shows a cannon shot as a short flash and a handful of smoke puffs. Emit resets the flash, stores
 * the barrel matrix and appends the puffs; Update queues the flash while its alpha lasts and then
 * steps the smoke. The flash uses the matrix stored at the shot, so it does not follow a barrel
 * that moves afterwards.
 */
#include "engine/effects/TankMuzzleSmoke.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"

namespace {

constexpr BillboardRules kRules{.quadSize = 5.0f, .additive = false, .fade = 5.0f};
// The flash stands this far ahead of the barrel frame, on its axis.
constexpr float kFlashAhead = 8.0f;

}  // namespace

TankMuzzleSmoke::TankMuzzleSmoke()
    : BillboardEffect("data/effect/Smoke02.png"),
      flashTexture_(ResourceManager::GetInstance().GetTexture("data/effect/TankMuzzleFlash.png")) {}

TankMuzzleSmoke::~TankMuzzleSmoke() = default;

void TankMuzzleSmoke::Emit(const plat::Vec3& muzzle, const plat::Vec3& direction, const plat::Matrix& barrel) {
    flashSize_ = 0.0f;
    flashAlpha_ = 150;
    flashMatrix_ = barrel;
    const int count = RandomBelow(6) + 5;
    for (int i = 0; i < count; ++i) {
        const int g = RandomBelow(51);
        const float roll = static_cast<float>(RandomBelow(360));
        const float scale = static_cast<float>(RandomBelow(11) + 5) * 0.1f;
        const int alpha = RandomBelow(56) + 200;

        // All puffs start at the muzzle and are strung out by speed alone: puff 0 has none, puff 9
        // has 4.5 times the direction.
        auto particle = NewParticle(muzzle, direction * (0.5f * static_cast<float>(i)));
        SetScaleAndRoll(*particle, scale, roll);
        SetColor(*particle, static_cast<float>(alpha), g + 55, g + 55, g + 55);
        particles_.push_back(std::move(particle));
    }
}

void TankMuzzleSmoke::QueueFlash() {
    if (flashTexture_ && flashTexture_->texture) {
        const plat::Color color = PackColor(flashAlpha_, 255, 255, 255);
        // The offset is applied first, in the barrel's own frame, so the flash lies ahead along
        // the barrel's axis rather than the world's.
        QuadBatch::GetInstance().AddQuad(flashSize_, flashSize_, color,
                                         plat::MatrixTranslation(0.0f, 0.0f, kFlashAhead) * flashMatrix_, true,
                                         flashTexture_->texture.get(), 0.0f, 0.0f, 1.0f, 1.0f);
    }
    flashSize_ += 3.0f;
    flashAlpha_ -= 25;
}

void TankMuzzleSmoke::Update() {
    if (flashAlpha_ > 1) QueueFlash();
    StepBillboards(particles_, kRules, texture_, [](SMOKE_PARTICLE& p) {
        // The rise is a direct shift, so the damping below does not slow it.
        MoveParticleBy(p, {0.0f, 0.12f, 0.0f});
        p.velocity *= 0.6f;
    });
}
