/*
 * Runs one landing fireball alongside a pool of smoke puffs. Emit overwrites the fireball's fields
 * but appends its puffs to particles_, so smoke from earlier shells carries on when the fireball
 * restarts. Update steps the puffs through StepBillboards, then queues the current fireball cell
 * and advances the frame until the last cell has been shown.
 */
#include "engine/effects/TankBulletLandingSmoke.h"

#include "engine/effects/DeadExplotion.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/Random.h"

namespace {

constexpr BillboardRules kRules{.quadSize = 7.0f, .additive = false, .fade = 3.0f};
// The landing fireball is the explosion sheet drawn dark.
constexpr int kFireballShade = 50;

}  // namespace

std::shared_ptr<TankBulletLandingSmoke> TankBulletLandingSmoke::Create() {
    return std::make_shared<TankBulletLandingSmoke>();
}

TankBulletLandingSmoke::TankBulletLandingSmoke()
    : BillboardEffect("data/effect/Smoke02.png"),
      fireballTexture_(ResourceManager::GetInstance().GetTexture("data/effect/Explotion.png")),
      sound_(ResourceManager::GetInstance().GetSound(1, false, "data/Sound/SE/LandingTankBullet.wav")) {}

TankBulletLandingSmoke::~TankBulletLandingSmoke() = default;

void TankBulletLandingSmoke::Emit(const plat::Vec3& point, float fireballSize) {
    fireballPosition_ = point;
    fireballSize_ = fireballSize;
    fireballFrame_ = 0;
    fireballAlpha_ = RandomBelow(106) + 150;
    const int count = RandomBelow(10) + 20;
    for (int i = 0; i < count; ++i) {
        const int g = RandomBelow(51);
        const float vx = static_cast<float>(RandomBelow(71) - 35) * 0.001f;
        // Upward speed is 0.6 to 0.8 against at most 0.035 sideways, which makes the puffs a
        // narrow column.
        const float vy = static_cast<float>(RandomBelow(201) + 600) * 0.001f;
        const float vz = static_cast<float>(RandomBelow(71) - 35) * 0.001f;
        static_cast<void>(plat::Random());  // a draw the puff never uses, kept so the sequence stays the game's
        const int alpha = RandomBelow(151) + 105;

        auto particle = NewParticle(point, {vx, vy, vz});
        particle->scale = plat::MatrixScaling(1.0f, 1.4f, 1.0f);
        // One random g shifts all three channels, so puffs differ in brightness while red and
        // green stay above blue.
        SetColor(*particle, static_cast<float>(alpha), g + 120, g + 110, g + 60);
        particles_.push_back(std::move(particle));
    }
    ShakeCameraFromBlast(point);
    if (sound_) sound_->Play(0, point);
}

void TankBulletLandingSmoke::Update() {
    const bool fireballOver = fireballFrame_ >= DeadExplotion::kFireballFrames;
    if (fireballOver && particles_.empty()) return;
    StepBillboards(particles_, kRules, texture_, [](SMOKE_PARTICLE& p) {
        p.velocity.x *= 0.97f;
        p.velocity.z *= 0.97f;
        // A puff launched at 0.6 loses its upward speed after about 30 updates, then its vertical
        // velocity turns negative.
        p.velocity.y -= 0.02f;
        GrowParticle(p, 1.02f);
    });
    // Leftover smoke is still stepped above after the fireball has ended.
    if (fireballOver) return;
    const plat::Color color = PackColor(fireballAlpha_, kFireballShade, kFireballShade, kFireballShade);
    QueueFireballCell(fireballTexture_, fireballPosition_, fireballSize_, fireballFrame_, color);
    ++fireballFrame_;
}
