/*
 * Makes a burst of smoke puffs where a bullet lands and runs it until it fades. Each Emit adds one
 * group of 10 to 15 particles thrown out around the surface normal. Update steps every group with
 * the shared billboard step and drops a group once its last particle is gone.
 */
#include "engine/effects/BulletLandingSmoke.h"

#include <algorithm>
#include <cmath>

#include "engine/resource/ResourceManager.h"
#include "platform/os/Random.h"

namespace {

constexpr BillboardRules kRules{.quadSize = 0.4f, .additive = false, .fade = 5.0f};

// The puff is stretched along the surface normal: (0.8, 0.8, 1.4) turned into the normal's frame, each axis
// kept between the two extents.
float GroupScaleAxis(float turned) { return std::clamp(std::fabs(turned), 0.8f, 1.4f); }

}  // namespace

std::shared_ptr<BulletLandingSmoke> BulletLandingSmoke::Create() { return std::make_shared<BulletLandingSmoke>(); }

BulletLandingSmoke::BulletLandingSmoke()
    : texture_(ResourceManager::GetInstance().GetTexture("data/effect/Smoke02.png")) {}

BulletLandingSmoke::~BulletLandingSmoke() = default;

void BulletLandingSmoke::Emit(const plat::Vec3& point, const plat::Vec3& normal) {
    const plat::Matrix frame = DirectionFrame(normal);
    // For a normal along x the long extent turns onto x, giving 1.4, 0.8, 0.8 once signs are
    // removed. The scale acts in world axes, hence the turning.
    const plat::Vec3 turned = plat::TransformNormal({0.8f, 0.8f, 1.4f}, frame);
    const plat::Matrix groupScale =
        plat::MatrixScaling(GroupScaleAxis(turned.x), GroupScaleAxis(turned.y), GroupScaleAxis(turned.z));
    auto group = std::make_unique<SmokeList>();
    const int count = RandomBelow(6) + 10;
    for (int i = 0; i < count; ++i) {
        // Separate statements fix the order of the draws; among the arguments of one call it would
        // be unspecified.
        const int g = RandomBelow(51);
        const float vx = static_cast<float>(RandomBelow(71) - 35) * 0.001f;
        const float vy = static_cast<float>(RandomBelow(71) - 35) * 0.001f;
        const float vz = static_cast<float>(RandomBelow(201) + 100) * 0.001f;
        static_cast<void>(plat::Random());  // a draw the puff never uses, kept so the sequence stays the game's
        // Gives 0.060 to 0.089, so a puff grows by 6 to 8.9 percent in its first frame.
        const float rate = static_cast<float>(RandomBelow(30) + 1060) * 0.001f - 1.0f;
        // At a fade of 5 per frame, 105 lasts 21 frames and 255 lasts 51.
        const int alpha = RandomBelow(151) + 105;

        auto particle = NewParticle(point, plat::TransformNormal({vx, vy, vz}, frame));
        particle->scale = groupScale;
        particle->rate = rate;
        // One shared g varies the brightness while the channels keep their distance; the largest,
        // 50 + 165 = 215, stays within a byte.
        SetColor(*particle, static_cast<float>(alpha), g + 165, g + 155, g + 105);
        group->push_back(std::move(particle));
    }
    groups_.push_back(std::move(group));
}

void BulletLandingSmoke::Update() {
    for (auto it = groups_.begin(); it != groups_.end();) {
        StepBillboards(**it, kRules, texture_, [](SMOKE_PARTICLE& p) {
            // Keeping 95 percent per frame limits the whole path to 20 times the first step: 0.3
            // never carries a puff beyond 6 units.
            p.velocity *= 0.95f;
            GrowParticle(p, 1.0f + p.rate);
            p.rate *= 0.98f;
        });
        it = (*it)->empty() ? groups_.erase(it) : it + 1;
    }
}
