// The particle effects' lifetimes and thresholds: how many frames a puff is drawn, how a spark burst tops
// itself up to its limit and goes with its last spark, when running dust starts, the muzzle flash's six frames
// and the landing fireball that a second shell restarts.
#include <gtest/gtest.h>

#include "engine/effects/BulletLandingSmoke.h"
#include "engine/effects/GasTankFire.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/effects/Spark.h"
#include "engine/effects/TankBulletLandingSmoke.h"
#include "engine/effects/TankMuzzleSmoke.h"
#include "tests/engine/effects/EffectFixture.h"

namespace effects_testing {
namespace {

using ParticleEffectsTest = EffectTest;

TEST_F(ParticleEffectsTest, AFirePuffIsDrawnTwentySixTimesFromAlpha255) {
    GasTankFire fire;
    fire.Emit({0, 0, 20}, {0, 0, -1});
    // The hole decal comes with every emission, in the alpha list; the flame in the additive one.
    ASSERT_EQ(batch().AlphaList().size(), 1u);
    EXPECT_EQ(batch().AlphaList()[0]->vertices[0].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(batch().AlphaList()[0]->world.Translation().z, 19.98f);
    std::vector<unsigned> alphas;
    for (int update = 1; update <= 30; ++update) {
        batch().Clear();
        fire.Update();
        for (const auto& quad : batch().AdditiveList()) alphas.push_back(quad->vertices[0].color >> 24);
        EXPECT_EQ(fire.GetParticles().empty(), update >= 26) << update;
    }
    ASSERT_EQ(alphas.size(), 26u);
    EXPECT_EQ(alphas.front(), 255u);
    EXPECT_EQ(alphas.back(), 5u);
}

TEST_F(ParticleEffectsTest, ASparkBurstTopsItselfUpToItsLimitAndGoesWithItsLastSpark) {
    Spark spark;
    spark.Emit({0, 0, 20}, {0, 1, 0});
    ASSERT_EQ(spark.GetBursts().size(), 1u);
    const SPARK_BURST& burst = *spark.GetBursts()[0];
    EXPECT_EQ(burst.count, 10);
    EXPECT_GE(burst.limit, 40);
    EXPECT_LE(burst.limit, 59);
    int updates = 0;
    while (!spark.GetGroups().empty()) {
        ASSERT_LT(++updates, 200);
        const std::size_t before = spark.GetGroups()[0]->size();
        const int counted = spark.GetBursts()[0]->count;
        batch().Clear();
        spark.Update();
        // Two ribbon segments per spark that was alive at the start of the update.
        EXPECT_EQ(batch().AdditiveList().size(), 2 * before);
        if (spark.GetGroups().empty()) break;
        const int added = spark.GetBursts()[0]->count - counted;
        if (counted < spark.GetBursts()[0]->limit) {
            EXPECT_GE(added, 5);
            EXPECT_LE(added, 9);
        } else {
            EXPECT_EQ(added, 0);
        }
        ASSERT_FALSE(spark.GetGroups()[0]->empty()) << "an empty group is deleted in the update that empties it";
    }
    EXPECT_TRUE(spark.GetBursts().empty());
}

TEST_F(ParticleEffectsTest, RunningDustStartsAtOneHundredthOfAUnitAndIsFullAtOne) {
    SandSmokeByRun dust;
    dust.Emit({0, 0, 20}, {0, 0, 0});
    dust.Emit({0, 0, 20}, {0.0099f, 0, 0});
    EXPECT_TRUE(dust.GetParticles().empty());
    for (int i = 0; i < 50; ++i) dust.Emit({0, 0, 20}, {0, 0, 3.0f});
    ASSERT_EQ(dust.GetParticles().size(), 50u);
    for (const auto& puff : dust.GetParticles()) {
        EXPECT_GE(puff->alpha, 100.0f);
        EXPECT_LE(puff->alpha, 200.0f);
        EXPECT_GE(puff->scale.m[0][0], 50 * 0.016f);
        EXPECT_LE(puff->scale.m[0][0], 199 * 0.016f);
        EXPECT_EQ(puff->velocity, (plat::Vec3{0, 0.12f, -3.0f}));
    }
}

TEST_F(ParticleEffectsTest, TheMuzzleFlashShowsSixGrowingFrames) {
    TankMuzzleSmoke muzzle;
    muzzle.Emit({0, 0, 20}, {0, 0, 1}, plat::MatrixTranslation(0, 0, 10));
    std::vector<float> sizes;
    for (int update = 0; update < 10; ++update) {
        batch().Clear();
        muzzle.Update();
        for (const auto& quad : batch().AdditiveList()) {
            sizes.push_back(quad->vertices[1].x - quad->vertices[0].x);
            EXPECT_EQ(quad->world.Translation(), (plat::Vec3{0, 0, 18}));
        }
    }
    EXPECT_EQ(sizes, (std::vector<float>{0, 3, 6, 9, 12, 15}));
}

TEST_F(ParticleEffectsTest, ASecondShellRestartsTheLandingFireballAtItsOwnPoint) {
    TankBulletLandingSmoke landing;
    landing.Update();  // before any shell: an invisible fireball
    ASSERT_EQ(batch().AlphaList().size(), 1u);
    EXPECT_EQ(batch().AlphaList()[0]->vertices[0].color >> 24, 0u);

    landing.Emit({0, 0, 100}, 60.0f);
    EXPECT_NEAR(behaviour_->GetShakeAmplitude(), 0.15f, 1e-6f);
    for (int i = 0; i < 30; ++i) landing.Update();
    landing.Emit({10, 0, 100}, 60.0f);
    EXPECT_EQ(landing.GetFireballFrame(), 0u);
    batch().Clear();
    landing.Update();
    const BATCH_QUAD& fireball = *batch().AlphaList().back();
    EXPECT_EQ(fireball.world.Translation(), (plat::Vec3{10, 0, 100}));
    EXPECT_EQ(fireball.vertices[0].u, 0.0f);
    EXPECT_EQ(fireball.vertices[0].color & 0x00FFFFFF, 0x00323232u);
    EXPECT_GE(landing.GetFireballAlpha(), 150);
    landing.Clear();  // the smoke goes, the fireball plays on
    EXPECT_TRUE(landing.GetParticles().empty());
    batch().Clear();
    landing.Update();
    EXPECT_EQ(batch().AlphaList().size(), 1u);
}

TEST_F(ParticleEffectsTest, BulletDustOnFlatGroundRisesStraightUpStretchedAlongTheNormal) {
    // The normal (0, 1, 0) lies along the frame's up axis, the case every bullet on flat ground meets.
    BulletLandingSmoke dust;
    dust.Emit({0, 0, 20}, {0, 1, 0});
    ASSERT_EQ(dust.GetGroups().size(), 1u);
    for (const auto& puff : *dust.GetGroups()[0]) {
        EXPECT_EQ(puff->velocity.x, 0.0f);
        EXPECT_EQ(puff->velocity.z, 0.0f);
        EXPECT_GE(puff->velocity.y, 0.1f);
        EXPECT_EQ(puff->scale.m[0][0], 0.8f);
        EXPECT_EQ(puff->scale.m[1][1], 1.4f);
        EXPECT_EQ(puff->scale.m[2][2], 0.8f);
    }
    for (int i = 0; i < 60; ++i) dust.Update();
    EXPECT_TRUE(dust.GetGroups().empty()) << "a group goes with its last puff";
}

}  // namespace
}  // namespace effects_testing
