/*
 * Tests a pool of bullets and casings, largely by counting how many random numbers a shot uses,
 * which shows whether a bullet was spread and how many casings were thrown. Such a test seeds the
 * generator, fires, then asks DrawsSinceSeed how far the sequence has moved. That call itself
 * draws and reseeds, so the generator must be seeded again before the next shot is measured. The
 * other tests read the bullets, casings and the global list of live pools directly.
 */
#include "combat/bullets/BulletManager.h"

#include "combat/bullets/BulletBase.h"
#include "combat/bullets/Cartridge.h"
#include "platform/os/Random.h"
#include "tests/combat/CombatFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The search below relies on no three values in a row turning up earlier in the sequence, or it
// would report too few draws.
constexpr std::uint32_t kSeed = 77;

// How many numbers the generator gave since it was seeded with kSeed: the next three values are looked up in a
// fresh sequence.
int DrawsSinceSeed() {
    // These three draws are the generator's next values, so their place in the fresh sequence is
    // the number of draws made before the call. After one spread of three draws they match
    // positions 3, 4 and 5, and 3 is returned.
    const int next[3] = {plat::Random(), plat::Random(), plat::Random()};
    plat::SeedRandom(kSeed);
    std::vector<int> sequence;
    for (int i = 0; i < 1000; ++i) sequence.push_back(plat::Random());
    for (std::size_t drawn = 0; drawn + 2 < sequence.size(); ++drawn) {
        if (sequence[drawn] == next[0] && sequence[drawn + 1] == next[1] && sequence[drawn + 2] == next[2])
            return static_cast<int>(drawn);
    }
    // No match: the generator was not seeded with kSeed, or more than 997 numbers had been drawn.
    return -1;
}

std::shared_ptr<BulletManager> MakePool(int count, const std::string& kind, const std::string& tag = "player") {
    auto pool = std::make_shared<BulletManager>();
    pool->SetOwnerTag(tag);
    pool->CreateBullets(count, kind);
    return pool;
}

// The casing lying at `where`: casings are not moved by their ejection.
int CasingAt(const BulletManager& pool, const plat::Vec3& where) {
    // Exact float comparison works because a casing keeps the very position it was thrown from.
    // The first match is returned, so callers need a different muzzle for each shot.
    const auto& casings = pool.GetCartridges();
    const auto found = std::find_if(casings.begin(), casings.end(),
                                    [&](const auto& casing) { return casing->GetPosition() == where; });
    return found == casings.end() ? -1 : static_cast<int>(found - casings.begin());
}

// Shots 21 to 24 find no free bullet and skip the three spread draws, but still throw a casing.
// Shot 20 takes the last free bullet and costs 3 + 12 = 15 draws.
TEST(BulletManagerTest, ShotsTakeFreeCasingsInOrderThenRecycleFromTheFirstWithTheLastThrownTwice) {
    auto pool = MakePool(20, "normal");
    ASSERT_EQ(pool->GetBullets().size(), 20u);
    ASSERT_EQ(pool->GetCartridges().size(), 20u);
    const int expectedCasing[24] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2, 3};
    for (int shot = 0; shot < 24; ++shot) {
        // A muzzle of its own for each shot, starting at x = 1. When casing 0 is recycled by shot
        // 21 it moves from x = 1 to x = 21, and this is how CasingAt recognises it.
        const plat::Vec3 muzzle{static_cast<float>(shot + 1), 0, 0};
        plat::Vec3 direction{0, 0, 1};
        plat::SeedRandom(kSeed);
        pool->Fire(muzzle, direction, {}, plat::MatrixIdentity(), 0.001f);
        // Three spread draws while a bullet is free, six per casing thrown, and the last free casing twice.
        const int draws = (shot < 20 ? 3 : 0) + (shot == 19 ? 12 : 6);
        EXPECT_EQ(DrawsSinceSeed(), draws) << "shot " << shot + 1;
        EXPECT_EQ(CasingAt(*pool, muzzle), expectedCasing[shot]) << "shot " << shot + 1;
        // Nothing calls Update here, so no bullet ever lands and the count stays at 20 once the
        // pool is used up.
        EXPECT_EQ(pool->CountInFlight(), static_cast<std::size_t>(std::min(shot + 1, 20))) << "shot " << shot + 1;
        EXPECT_EQ(pool->GetCartridges()[expectedCasing[shot]]->GetOwnerTag(), "player");
    }
    // Four shots recycled casings 0 to 3, so number 4 is next.
    EXPECT_EQ(pool->GetNextCartridge(), 4);
    EXPECT_EQ(pool->CountActiveCartridges(), 20u);
}

TEST(BulletManagerTest, TheSpreadIsDrawnPerAxisInOrderAndTheBulletTakesThePoolsTag) {
    auto pool = MakePool(1, "normal", "enemy");
    plat::SeedRandom(kSeed);
    // The remainder less 5 runs from -5 to 5, so each axis shifts by at most 0.005; a remainder of
    // 8 gives 0.003. Separate statements keep the draws in the order x, y, z.
    const float dx = static_cast<float>(plat::Random() % 11 - 5) * 0.001f;
    const float dy = static_cast<float>(plat::Random() % 11 - 5) * 0.001f;
    const float dz = static_cast<float>(plat::Random() % 11 - 5) * 0.001f;
    plat::SeedRandom(kSeed);
    plat::Vec3 direction{0, 0, 1};
    pool->Fire({}, direction, {}, plat::MatrixIdentity(), 0.001f);
    // Fire changes the caller's vector in place and does not normalise it again, so the velocity
    // below is 15 times a vector slightly off unit length.
    EXPECT_EQ(direction, (plat::Vec3{dx, dy, 1.0f + dz}));
    const BulletBase& bullet = *pool->GetBullets()[0];
    EXPECT_EQ(bullet.GetOwnerTag(), "enemy");
    EXPECT_EQ(bullet.GetVelocity(), direction * 15.0f);
}

// Tank pools have no casings, so a full one has nothing left to do. The third shot therefore draws
// 0 numbers, where a full "normal" pool would still draw six.
TEST(BulletManagerTest, AFullTankPoolFiresNothingAndDrawsNothing) {
    auto pool = MakePool(2, "tank", "enemy");
    EXPECT_TRUE(pool->GetCartridges().empty());
    for (int shot = 0; shot < 3; ++shot) {
        plat::Vec3 direction{0, 0, 1};
        plat::SeedRandom(kSeed);
        pool->Fire({}, direction, {}, plat::MatrixIdentity(), 0.0f);
        EXPECT_EQ(DrawsSinceSeed(), shot < 2 ? 3 : 0) << "shot " << shot + 1;
        EXPECT_EQ(direction, (plat::Vec3{0, 0, 1}));  // spread 0: drawn, adds nothing
    }
    EXPECT_EQ(pool->CountInFlight(), 2u);
}

TEST(BulletManagerTest, AnUnknownKindOrNoCountMakesAPoolThatNeverFires) {
    for (const auto& [count, kind] : {std::pair{5, "laser"}, std::pair{0, "normal"}, std::pair{-3, "normal"}}) {
        auto pool = MakePool(count, kind);
        EXPECT_TRUE(pool->GetBullets().empty()) << kind << count;
        EXPECT_TRUE(pool->GetCartridges().empty()) << kind << count;
        plat::Vec3 direction{0, 0, 1};
        plat::SeedRandom(kSeed);
        // Must cope with empty lists: with no bullet to fire and no casing to recycle, the call
        // ends without touching the generator.
        pool->Fire({}, direction, {}, plat::MatrixIdentity(), 0.001f);
        EXPECT_EQ(DrawsSinceSeed(), 0) << kind << count;
    }
}

TEST(BulletManagerTest, AShotWithoutDirectionFreesItsBulletForTheNextShot) {
    auto pool = MakePool(3, "normal");
    plat::Vec3 still{0, 0, 0};
    // The spread must be 0 here, or the random shift could give the still shot a direction.
    pool->Fire({}, still, {}, plat::MatrixIdentity(), 0.0f);
    EXPECT_EQ(pool->CountInFlight(), 0u);
    plat::Vec3 ahead{0, 0, 1};
    pool->Fire({}, ahead, {}, plat::MatrixIdentity(), 0.0f);
    EXPECT_TRUE(pool->GetBullets()[0]->IsInFlight());
}

// The unused bullet and casing must stay as they were made: no movement, no age, and no velocity
// building up before they are thrown.
TEST(BulletManagerTest, UpdateMovesOnlyBulletsInFlightAndActiveCasings) {
    auto pool = MakePool(3, "normal");
    plat::Vec3 direction{0, 0, 1};
    pool->Fire({0, 50, 0}, direction, {}, plat::MatrixIdentity(), 0.0f);
    pool->Update();
    EXPECT_EQ(pool->GetBullets()[0]->GetPosition(), (plat::Vec3{0, 50, 15}));
    EXPECT_EQ(pool->GetBullets()[1]->GetPosition(), (plat::Vec3{0, 0, 0}));
    EXPECT_EQ(pool->GetCartridges()[0]->GetAge(), 1u);
    EXPECT_EQ(pool->GetCartridges()[1]->GetAge(), 0u);
    EXPECT_EQ(pool->GetCartridges()[1]->GetVelocity(), (plat::Vec3{0, 0, 0}));
}

TEST(BulletManagerTest, PoolsAreListedWhileAliveInTheOrderMadeAndACharacterReplacesItsOwn) {
    // The list is shared by the whole program, so positions and sizes are measured from what is
    // already in it.
    const std::size_t before = BulletManager::LivePools().size();
    combat_testing::TestChara tank;
    tank.SetName("enemy");
    tank.CreateBulletManager(2, "tank");
    const BulletManager* first = tank.GetBulletManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetOwnerTag(), "enemy");
    EXPECT_EQ(first->GetBullets().size(), 2u);
    auto other = MakePool(1, "normal");
    std::vector<const BulletManager*> pools = BulletManager::LivePools();
    ASSERT_EQ(pools.size(), before + 2);
    EXPECT_EQ(pools[before], first);
    EXPECT_EQ(pools[before + 1], other.get());

    tank.CreateBulletManager(2, "tank");
    // `pools` is a copy, so it has to be fetched again to see the change. The replacement joins at
    // the end, behind `other`, and does not take the old pool's place.
    pools = BulletManager::LivePools();
    ASSERT_EQ(pools.size(), before + 2);
    EXPECT_EQ(std::count(pools.begin(), pools.end(), first), 0);  // the old pool is gone
    EXPECT_EQ(pools.back(), tank.GetBulletManager());
}

}  // namespace
