/*
 * Fires single shells and steps them by hand to check how a flight ends: on the ground, on the
 * player, at the range limit, or at once when there is no direction. A shell gets its course from
 * Fire and then moves, falls and tests for hits in each Update. Damage shows in the hit points of
 * the player held by the shared player manager, and a burst shows in the landing effect of the
 * test map.
 */
#include "combat/bullets/TankBullet.h"

#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "tests/combat/BulletFixtures.h"

#include <gtest/gtest.h>

namespace {

using bullet_testing::BulletFolderTest;
using bullet_testing::BulletMap;

using TankBulletTest = BulletFolderTest;

struct LandingCase {
    const char* what;
    float startHeight;  // fired down a 3-4-5 slope: the ground is 5/3 of the height ahead along the flight
    bool lands;
};

TEST_F(TankBulletTest, AShellLandsUpToTenBeyondItsStepWithABlastOfRadiusSixty) {
    BulletMap map;
    map.ground = ground_;
    const LandingCase cases[] = {
        {"ground 15 ahead, step 6", 9.0f, true},
        {"ground 16.7 ahead", 10.0f, false},
    };
    for (const LandingCase& c : cases) {
        // A new player for each case starts at 100 hit points, so the 10 lost in the first case do
        // not reach the second.
        PlayerManager::GetInstance().CreatePlayer();
        Player* player = PlayerManager::GetInstance().GetPlayer();
        ASSERT_NE(player, nullptr);
        // On a 3-4-5 slope a drop of 9 goes with 12 forward and 15 along the flight. That is
        // within 6 + 10 = 16, while a height of 10 gives 16.7.
        const plat::Vec3 landing{0, 0, c.startHeight / 3.0f * 4.0f};
        player->SetPosition(landing + plat::Vec3{30, 0, 0});
        TankBullet shell;
        shell.Fire({0, c.startHeight, 0}, {0, -3, 4});
        shell.SetOwnerTag("enemy");
        shell.Update();
        EXPECT_EQ(shell.IsInFlight(), !c.lands) << c.what;
        if (!c.lands) {
            EXPECT_EQ(player->GetHitPoints(), 100) << c.what;
            continue;
        }
        EXPECT_NEAR(shell.GetPosition().y, 0.0f, 1e-4f) << c.what;
        EXPECT_NEAR(shell.GetPosition().z, landing.z, 1e-4f) << c.what;
        EXPECT_GE(map.tankLanding->GetFireballAlpha(), 150) << c.what;
        // 80 / 60 x (60 - 30) - defence 30 = 10.
        EXPECT_EQ(player->GetHitPoints(), 90) << c.what;
    }
}

TEST_F(TankBulletTest, TheBlastMissesAPlayerBeyondItsRadius) {
    BulletMap map;
    map.ground = ground_;
    PlayerManager::GetInstance().CreatePlayer();
    Player* player = PlayerManager::GetInstance().GetPlayer();
    // The shell lands at {0, 0, 12}, so the player stands 61 away, 1 outside the radius.
    player->SetPosition({61, 0, 12});
    TankBullet shell;
    shell.Fire({0, 9, 0}, {0, -3, 4});
    shell.Update();
    EXPECT_FALSE(shell.IsInFlight());
    EXPECT_EQ(player->GetHitPoints(), 100);
}

TEST_F(TankBulletTest, AShellStrikesThePlayerWithinItsLaunchSpeedAndBursts) {
    BulletMap map;
    Player& player = PlayerAt({0, 0, 5});
    TankBullet shell;
    shell.Fire({0, 0, 0}, {0, 0, 1});
    shell.SetOwnerTag("enemy");
    shell.Update();
    EXPECT_FALSE(shell.IsInFlight());
    EXPECT_NEAR(shell.GetPosition().z, 4.5f, 1e-4f);  // 0.5 beyond the surface
    // Only the direct hit is taken off; the burst at the same spot adds no second loss.
    EXPECT_EQ(player.GetHitPoints(), 50);             // 80 - defence 30
    EXPECT_GE(map.tankLanding->GetFireballAlpha(), 150);
}

TEST_F(TankBulletTest, AHorizontalShellFallsFasterEachFrameAndEndsAtFiveHundred) {
    TankBullet shell;  // no map: nothing to meet
    shell.Fire({0, 100, 0}, {2, 0, 0});
    EXPECT_EQ(shell.GetVelocity(), (plat::Vec3{6, 0, 0}));  // normalised, then 6 a frame
    float y = 100.0f;
    for (int frame = 1; frame <= 83; ++frame) {
        shell.Update();
        // The drop grows by 0.01 each frame, so 83 frames take 0.01 x 83 x 84 / 2 = 34.86 off the
        // height, while x reaches 83 x 6 = 498, still short of 500.
        y -= 0.01f * static_cast<float>(frame);
        ASSERT_TRUE(shell.IsInFlight()) << frame;
        ASSERT_NEAR(shell.GetPosition().y, y, 1e-3f) << frame;
    }
    // The shell points along its flight.
    const plat::Vec3 forward{shell.GetWorldMatrix().m[2][0], shell.GetWorldMatrix().m[2][1],
                             shell.GetWorldMatrix().m[2][2]};
    EXPECT_NEAR(plat::Dot(forward, plat::Normalize(shell.GetVelocity())), 1.0f, 1e-5f);
    shell.Update();  // 504 along x
    EXPECT_FALSE(shell.IsInFlight());
}

TEST_F(TankBulletTest, AShellWithoutDirectionEndsAtOnce) {
    TankBullet shell;
    // A zero vector cannot be normalised into a course, so Fire itself leaves the shell out of
    // flight, before any Update.
    shell.Fire({0, 10, 0}, {0, 0, 0});
    EXPECT_FALSE(shell.IsInFlight());
}

}  // namespace
