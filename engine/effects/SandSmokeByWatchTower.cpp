/*
 * Raises a dust cloud at a lowered point shifted toward the viewer. The viewer's position is read
 * from the device's view at the moment of emission, so a later camera move does not shift clouds
 * already started. Update then grows and fades them.
 */
#include "engine/effects/SandSmokeByWatchTower.h"

#include "engine/graphics/GraphicsManager.h"

namespace {

constexpr BillboardRules kRules{.quadSize = 2.0f, .additive = false, .fade = 3.0f};
constexpr float kTowardCamera = 5.0f;

// The camera's position: the translation of the inverse of the device's view (the origin without a device or
// with a view that cannot be inverted).
plat::Vec3 ViewerPosition() {
    const plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) return {};
    plat::Matrix inverse;
    if (!plat::MatrixInverse(device->GetTransform(plat::TransformKind::View), inverse)) return {};
    return inverse.Translation();
}

}  // namespace

SandSmokeByWatchTower::SandSmokeByWatchTower() : BillboardEffect("data/effect/Smoke02.png") {}

SandSmokeByWatchTower::~SandSmokeByWatchTower() = default;

void SandSmokeByWatchTower::Emit(const plat::Vec3& position, float drop) {
    // The drop is taken off first because the direction to the camera has to be measured from the
    // lowered point.
    plat::Vec3 start = position - plat::Vec3{0.0f, drop, 0.0f};
    // The shift is a fixed 5 units whatever the distance to the camera.
    start += plat::Normalize(ViewerPosition() - start) * kTowardCamera;
    const float spread = static_cast<float>(RandomBelow(101) + 50) * 0.07f;
    const float height = static_cast<float>(RandomBelow(101) + 50) * 0.03f;
    const float roll = static_cast<float>(RandomBelow(360));
    const int alpha = RandomBelow(101) + 100;
    const int g = RandomBelow(50);

    auto particle = NewParticle(start, {0.0f, 0.05f, 0.0f});
    // Width runs from 3.5 to 10.5 and height from 1.5 to 4.5, drawn independently. The matrix is
    // therefore set directly instead of through SetScaleAndRoll, which takes a single scale.
    particle->scale = plat::MatrixScaling(spread, height, spread);
    particle->roll = RollMatrix(roll);
    SetColor(*particle, static_cast<float>(alpha), 180 - g, 170 - g, 120 - g);
    particles_.push_back(std::move(particle));
}

void SandSmokeByWatchTower::Update() {
    StepBillboards(particles_, kRules, texture_, [](SMOKE_PARTICLE& p) { GrowParticle(p, 1.03f); });
}
