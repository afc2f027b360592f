/*
 * Lets casings fall and throws them, checking two rules. The owner tag decides whether a casing
 * comes to rest on the ground and how many updates it stays active. The throw is a random vector
 * turned by the gun's matrix, with the shooter's velocity added afterwards, unturned.
 */
#include "combat/bullets/Cartridge.h"

#include "tests/combat/BulletFixtures.h"

#include <gtest/gtest.h>

namespace {

using bullet_testing::BulletFolderTest;
using bullet_testing::BulletMap;

struct LifetimeCase {
    const char* tag;
    int lastActiveUpdate;  // the next update finds the age above the lifetime
    bool lands;
};

TEST_F(BulletFolderTest, APlayersCasingLandsAndRestsAndOthersFallThroughUntilTheyExpire) {
    BulletMap map;
    map.ground = ground_;
    const LifetimeCase cases[] = {{"player", 601, true}, {"enemy", 121, false}};
    for (const LifetimeCase& c : cases) {
        Cartridge casing;
        casing.SetPosition({0, 2, 0});
        casing.SetOwnerTag(c.tag);
        casing.Eject({0, 0, 0}, plat::MatrixIdentity());
        int update = 0;
        // The bound ends the loop for the enemy's casing, which never lands. 100 is below both 121
        // and 601, so the later loop can carry on from the same count.
        while (!casing.IsLanded() && update < 100) {
            casing.Update();
            ++update;
        }
        EXPECT_EQ(casing.IsLanded(), c.lands) << c.tag;
        const plat::Vec3 rest = casing.GetPosition();
        if (c.lands) {
            EXPECT_NEAR(rest.y, 0.0f, 1e-4f) << c.tag;
        }
        for (; update < c.lastActiveUpdate; ++update) casing.Update();
        EXPECT_TRUE(casing.IsActive()) << c.tag;
        if (c.lands) {
            EXPECT_EQ(casing.GetPosition(), rest) << c.tag;  // lying still while gravity keeps counting
            EXPECT_EQ(casing.GetWorldMatrix().Translation(), rest) << c.tag;
        } else {
            EXPECT_LT(casing.GetPosition().y, -100.0f) << c.tag;
        }
        casing.Update();
        EXPECT_FALSE(casing.IsActive()) << c.tag;
    }
}

TEST(CartridgeTest, TheThrowIsTurnedByTheGunAndKeepsTheShootersVelocity) {
    plat::SeedRandom(5);
    const int throwX = plat::Random() % 20 + 20, throwY = plat::Random() % 30 + 20;
    const plat::Matrix gun = plat::MatrixRotationY(90.0f * 0.017453f);
    const plat::Vec3 shooter{0.5f, 0, 2};
    const plat::Vec3 expected =
        plat::TransformNormal({static_cast<float>(throwX) * 0.005f, static_cast<float>(throwY) * 0.005f, 0}, gun) +
        shooter;
    Cartridge casing;
    // Reseeding makes Eject draw the same two numbers as above, x before y. An extra or swapped
    // draw inside Eject would break the exact comparison.
    plat::SeedRandom(5);
    casing.Eject(shooter, gun);
    EXPECT_EQ(casing.GetVelocity(), expected);
    EXPECT_TRUE(casing.IsActive());
    EXPECT_EQ(casing.GetAge(), 0u);
}

}  // namespace
