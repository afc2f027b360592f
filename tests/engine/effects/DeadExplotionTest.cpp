// The destruction explosion: its splinters live until they fall at 0.9 per frame (82 updates for the fastest
// launch, 55 for the slowest), the fireball shows its 64 cells once, camera-facing at the blast, and the shake
// and blur follow the distance to the camera, set rather than raised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/effects/DeadExplotion.h"
#include "engine/graphics/PostEffect.h"
#include "tests/engine/effects/EffectFixture.h"

namespace effects_testing {
namespace {

using DeadExplotionTest = EffectTest;

TEST_F(DeadExplotionTest, SplintersLiveUntilTheyFallAtNineTenthsAUnitPerFrame) {
    // Over many explosions every launch speed (10 to 40 steps of 0.018 upward) comes up; each speed has one
    // lifetime, growing with the speed, from 55 updates at 0.18 to 82 at 0.72.
    std::map<long, int> lifetimeBySteps;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        plat::SeedRandom(seed);
        auto explosion = CreateDeadExplotion();
        explosion->Start({0, 0, 50}, 20.0f);
        const auto& splinters = explosion->GetSplinters();
        ASSERT_GE(splinters.size(), 15u);
        ASSERT_LE(splinters.size(), 19u);
        std::map<const SPLINTER_INFO*, long> launched;
        for (const auto& s : splinters) {
            EXPECT_EQ(s->position, (plat::Vec3{0, 0, 50}));
            launched[s.get()] = std::lround(s->velocity.y / 0.018f);
        }
        for (int update = 1; !launched.empty(); ++update) {
            ASSERT_LE(update, 100);
            explosion->Update();
            for (auto it = launched.begin(); it != launched.end();) {
                const bool alive = std::any_of(splinters.begin(), splinters.end(),
                                               [&](const auto& s) { return s.get() == it->first; });
                if (alive) {
                    ++it;
                    continue;
                }
                const auto [entry, fresh] = lifetimeBySteps.emplace(it->second, update);
                EXPECT_EQ(entry->second, update) << "one launch speed, one lifetime: " << it->second;
                it = launched.erase(it);
            }
        }
    }
    ASSERT_EQ(lifetimeBySteps.size(), 31u);
    EXPECT_EQ(lifetimeBySteps.begin()->first, 10);
    EXPECT_EQ(lifetimeBySteps.begin()->second, 55);
    EXPECT_EQ(lifetimeBySteps.rbegin()->first, 40);
    EXPECT_EQ(lifetimeBySteps.rbegin()->second, 82);
    EXPECT_TRUE(std::is_sorted(lifetimeBySteps.begin(), lifetimeBySteps.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; }));
}

TEST_F(DeadExplotionTest, TheFireballShowsEachCellOnceFacingTheCamera) {
    // Turn the camera so that facing it is not the identity.
    camera().SetEye({-30, 10, 0});
    camera().SetLookAt({0, 0, 50});
    camera().SetTransform();
    plat::Matrix facing;
    plat::MatrixInverse(device().GetTransform(plat::TransformKind::View), facing);

    auto explosion = CreateDeadExplotion();
    explosion->Start({0, 0, 50}, 20.0f);
    struct Cell {
        unsigned update;  // 1-based
        float u0, v0, u1, v1;
    };
    const Cell cells[] = {{1, 0, 0, 0.125f, 0.125f}, {10, 0.125f, 0.125f, 0.25f, 0.25f}, {64, 0.875f, 0.875f, 1, 1}};
    for (unsigned update = 1; update <= 70; ++update) {
        batch().Clear();
        explosion->Update();
        if (update == 40) explosion->Start({5, 0, 50}, 20.0f);  // moves the blast, but plays no second fireball
        ASSERT_EQ(batch().AlphaList().size(), update <= 64 ? 1u : 0u) << update;
        EXPECT_TRUE(batch().AdditiveList().empty());
        if (update > 64) continue;
        const BATCH_QUAD& quad = *batch().AlphaList()[0];
        EXPECT_EQ(quad.world.Translation(), (plat::Vec3{update <= 40 ? 0.0f : 5.0f, 0, 50})) << update;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(quad.world.m[r][c], facing.m[r][c]);
        EXPECT_EQ(quad.vertices[1].x - quad.vertices[0].x, 20.0f);
        EXPECT_EQ(quad.vertices[0].color, 0xFFFFFFFFu);
        for (const Cell& cell : cells) {
            if (cell.update != update) continue;
            EXPECT_EQ(quad.vertices[0].u, cell.u0);
            EXPECT_EQ(quad.vertices[0].v, cell.v0);
            EXPECT_EQ(quad.vertices[2].u, cell.u1);
            EXPECT_EQ(quad.vertices[2].v, cell.v1);
        }
    }
    EXPECT_EQ(explosion->GetFireballFrame(), 64u);
    explosion->Clear();
    EXPECT_TRUE(explosion->GetSplinters().empty());
}

TEST_F(DeadExplotionTest, ShakeAndBlurFollowTheDistanceToTheCamera) {
    struct Case {
        float distance, amplitude, power;
    };
    const Case cases[] = {{0, 0.3f, 1.0f}, {100, 0.15f, 0.5f}, {200, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        behaviour_->SetShakeAmplitude(0.7f);
        CreateDeadExplotion()->Start({0, 0, c.distance}, 20.0f);
        EXPECT_NEAR(behaviour_->GetShakeAmplitude(), c.amplitude, 1e-6f) << c.distance;
        EXPECT_FLOAT_EQ(PostEffect::GetInstance().GetBlurPower(), c.power) << c.distance;
    }
    // A near blast, then a far one in the same frame: the far one leaves the shake but ends the blur.
    CreateDeadExplotion()->Start({0, 0, 50}, 20.0f);
    behaviour_->SetShakeAmplitude(0.7f);
    CreateDeadExplotion()->Start({0, 0, 300}, 20.0f);
    EXPECT_EQ(behaviour_->GetShakeAmplitude(), 0.7f);
    EXPECT_EQ(PostEffect::GetInstance().GetBlurPower(), 0.0f);
    // Without a behaviour the screen still blurs.
    camera().SetAction(nullptr);
    CreateDeadExplotion()->Start({0, 0, 100}, 20.0f);
    EXPECT_FLOAT_EQ(PostEffect::GetInstance().GetBlurPower(), 0.5f);
}

TEST_F(DeadExplotionTest, ASplinterWithAZeroSpinAxisKeepsItsShapeAndDoesNotTurn) {
    // The first splinter's axis comes from draws 6 to 8 of the explosion (after the count, the velocity and
    // the spin); find a seed where all three are 10, so the axis is (0, 0, 0).
    std::uint32_t seed = 1;
    for (;; ++seed) {
        ASSERT_LT(seed, 200000u);
        plat::SeedRandom(seed);
        for (int i = 0; i < 5; ++i) plat::Random();
        const int x = plat::Random() % 21, y = plat::Random() % 21, z = plat::Random() % 21;
        if (x == 10 && y == 10 && z == 10) break;
    }
    plat::SeedRandom(seed);
    auto explosion = CreateDeadExplotion();
    explosion->Start({0, 0, 50}, 20.0f);
    const SPLINTER_INFO& splinter = *explosion->GetSplinters().front();
    ASSERT_EQ(splinter.spinAxis, plat::Vec3{});
    for (int i = 0; i < 10; ++i) explosion->Update();
    EXPECT_EQ(splinter.rotation, plat::MatrixIdentity());
}

}  // namespace
}  // namespace effects_testing
