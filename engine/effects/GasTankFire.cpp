/*
 * Blows a flame puff out of a hole and queues the hole's decal in the same call. One frame matrix
 * built from the direction serves both: it turns the puff's local velocity into world space and
 * then, once given a position, places the decal. The puffs live on through Update, while the decal
 * has no particle and depends on Emit being called again.
 */
#include "engine/effects/GasTankFire.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"
#include "engine/util/MatrixHelpers.h"

namespace {

constexpr BillboardRules kRules{.quadSize = 2.0f, .additive = true, .fade = 10.0f};
constexpr float kHoleSize = 1.5f;
// The decal sits just off the tank's skin so that it does not fight with it in the depth test.
constexpr float kHoleLift = 0.02f;

}  // namespace

GasTankFire::GasTankFire()
    : BillboardEffect("data/effect/Smoke02.png"),
      holeTexture_(ResourceManager::GetInstance().GetTexture("data/effect/BulletHole01.png")) {}

GasTankFire::~GasTankFire() = default;

void GasTankFire::Emit(const plat::Vec3& point, const plat::Vec3& direction) {
    plat::Matrix frame = DirectionFrame(direction);
    const float vx = static_cast<float>(RandomBelow(101) - 50) * 0.0001f;
    const float vy = static_cast<float>(RandomBelow(101) - 50) * 0.0001f;
    // Local z is the outward direction: 0.48 to 0.96 along it, against at most 0.005 sideways.
    const float vz = static_cast<float>(RandomBelow(81) + 80) * 0.006f;
    const float scale = static_cast<float>(RandomBelow(101) + 50) * 0.002f;
    const float roll = static_cast<float>(RandomBelow(360));
    const int k = RandomBelow(31) + 30;

    auto particle = NewParticle(point, plat::TransformNormal({vx, vy, vz}, frame));
    SetScaleAndRoll(*particle, scale, roll);
    // Taking k from one channel and giving it to the next varies the tint while the channels still
    // sum to 255.
    SetColor(*particle, 255.0f, 255 - k, k, 0);
    particles_.push_back(std::move(particle));

    // The puff is already stored, so a missing hole texture costs only the decal.
    if (!holeTexture_ || !holeTexture_->texture) return;
    frame.SetTranslation(point);
    // Pre-translation works in the frame's own axes, so the lift follows the hole's direction and
    // not world z.
    MatrixPreTranslate(frame, {0.0f, 0.0f, kHoleLift});
    QuadBatch::GetInstance().AddQuad(kHoleSize, kHoleSize, 0xFFFFFFFF, frame, false, holeTexture_->texture.get(), 0.0f,
                                     0.0f, 1.0f, 1.0f);
}

void GasTankFire::Update() {
    StepBillboards(particles_, kRules, texture_, [](SMOKE_PARTICLE& p) {
        // Ten applications leave about 28 percent of the speed and make the puff about 2.2 times
        // as large.
        p.velocity *= 0.88f;
        GrowParticle(p, 1.08f);
    });
}
