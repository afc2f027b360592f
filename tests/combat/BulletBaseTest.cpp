/*
 * Checks the segment-sphere test and the ray cast on their own, then whole updates of one bullet.
 * A flight test places targets, fires, and calls Update, which moves the bullet 15 units or stops
 * it at what it strikes. The targets are found through global hooks: a BulletMap is the current
 * map while it lives, SetLiveEnemies takes the address of the enemy list, and a receiver notes the
 * enemies reported as hit. Outcomes are read from the bullet's position and flight state, the
 * map's hits, hit points, sparks and the queued quads.
 */
#include "combat/bullets/BulletBase.h"

#include "combat/bullets/Bullet.h"
#include "combat/geometry/RayQuery.h"
#include "combat/geometry/SegmentHitsSphere.h"
#include "combat/interfaces/EnemyHitReport.h"
#include "combat/interfaces/LiveEnemies.h"
#include "engine/effects/Spark.h"
#include "engine/graphics/QuadBatch.h"
#include "tests/combat/BulletFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using bullet_testing::BulletFolderTest;
using bullet_testing::BulletMap;
using bullet_testing::Target;

constexpr plat::Vec3 kAlongZ{0, 0, 1};

// One step as a segment: from `start` along the unit vector `direction` for `length`. Since the
// direction has length 1, `length` is in world units.
struct SphereCase {
    const char* what;
    plat::Vec3 centre, start, direction;
    float radius, length;
    bool hits;
};

TEST(SegmentHitsSphereTest, TellsWhetherTheStepComesWithinTheRadius) {
    // A line aimed exactly at the centre where rounding makes |v|^2 - (|v| k)^2 come out below zero.
    const plat::Vec3 start{-48, -20, -17}, centre{11, -43, -39};
    // The rows fix the edges of the rule. A distance equal to the radius counts as a hit, a start
    // inside hits even if the step never crosses the surface, and the end has reach too: with the
    // step ending at z = 10 and radius 2, a centre at 11 is hit and one at 20 is not. In the last
    // row the centre is about 67 from the start, well within the length of 100, so the sideways
    // distance alone decides.
    const SphereCase cases[] = {
        {"start inside, pointing away", {0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}, 1, 10, true},
        {"start inside, pointing back", {0, 0, 0}, {0, 0, 0.5f}, {0, 0, -1}, 1, 0.1f, true},
        {"centre behind the start", {0, 0, -5}, {0, 0, 0}, {0, 0, 1}, 1, 100, false},
        {"centre beside the step", {0, 1.5f, 5}, {0, 0, 0}, {0, 0, 1}, 2, 10, true},
        {"centre too far beside the step", {0, 2.5f, 5}, {0, 0, 0}, {0, 0, 1}, 2, 10, false},
        {"touching the radius", {0, 2, 5}, {0, 0, 0}, {0, 0, 1}, 2, 10, true},
        {"centre beyond the end", {0, 0, 20}, {0, 0, 0}, {0, 0, 1}, 2, 10, false},
        {"end inside the sphere", {0, 0, 11}, {0, 0, 0}, {0, 0, 1}, 2, 10, true},
        {"aimed straight at the centre", centre, start, plat::Normalize(centre - start), 0.001f, 100, true},
    };
    for (const SphereCase& c : cases) {
        EXPECT_EQ(SegmentHitsSphere(c.centre, c.start, c.direction, c.radius, c.length), c.hits) << c.what;
    }
}

TEST_F(BulletFolderTest, RayCastPlacesTheOriginByItsFrameAndMeasuresInDirectionLengths) {
    const plat::Matrix frame = plat::MatrixTranslation(3, 10, 4);
    RayQuery query;
    query.frame = &frame;
    // Deliberately not a unit vector: the origin is 10 above the ground and the direction 2 long,
    // so the distance comes out as 10 / 2 = 5 direction lengths, not 10 units.
    query.direction = {0, -2, 0};
    query.mesh = RayMeshOf(ground_);
    EXPECT_TRUE(RayCast(query));
    EXPECT_FLOAT_EQ(query.distance, 5.0f);

    // A failed cast leaves the defaults in place, so a caller must go by the return value; 9999 is
    // merely the distance the query starts with.
    RayQuery missing;  // no mesh: nothing stored
    EXPECT_FALSE(RayCast(missing));
    EXPECT_EQ(missing.hit, 0);
    EXPECT_EQ(missing.distance, 9999.0f);
    EXPECT_EQ(RayMeshOf(nullptr), nullptr);
}

// Bullets fired from the origin along +z at 15 a frame; cubes of half-size 1 stand on the line.
class BulletHitTest : public BulletFolderTest {
protected:
    void SetUp() override {
        BulletFolderTest::SetUp();
        // The lambda captures this fixture, which is why TearDown takes the receiver out again:
        // left in place, it would write to a destroyed vector on a later hit.
        SetEnemyHitReceiver([this](CharaBase& enemy) { reported_.push_back(&enemy); });
        bullet_ = std::make_unique<Bullet>();  // after the folder exists: it takes its texture from there
    }
    void TearDown() override {
        SetEnemyHitReceiver({});
        BulletFolderTest::TearDown();
    }
    // Reuses the one bullet, so a test can fire again after a hit. Returning the bullet lets
    // Update be chained for the common case of a single step.
    Bullet& Fire(const std::string& tag = "player", plat::Vec3 from = {}, plat::Vec3 direction = kAlongZ) {
        bullet_->Fire(from, direction);
        bullet_->SetOwnerTag(tag);
        return *bullet_;
    }

    std::unique_ptr<Bullet> bullet_;
    // Holds plain pointers to targets on the test's own stack. The base TearDown unhooks the list,
    // so no later test can reach them.
    LiveEnemyList live_;
    std::vector<CharaBase*> reported_;
};

// The cube at z = 10 has its near face at 9, inside the first step of 15, so a single Update is
// enough to strike it.
TEST_F(BulletHitTest, ABulletFiredAtAWallStopsOnItsSurfaceAndQueuesNoStreak) {
    BulletMap map;
    map.AddObject(plat::MatrixTranslation(0, 0, 10), box_);
    Fire().Update();
    EXPECT_FALSE(bullet_->IsInFlight());
    EXPECT_FLOAT_EQ(bullet_->GetPosition().z, 9.0f);
    ASSERT_EQ(map.hits.size(), 1u);
    EXPECT_EQ(map.hits[0].tag, "player");
    EXPECT_EQ(map.hits[0].power, 25.0f);
    EXPECT_EQ(map.hits[0].point, bullet_->GetPosition());
    EXPECT_EQ(map.hits[0].direction, (plat::Vec3{0, 0, -15}));  // the reversed velocity, not normalised
    // Which triangle is struck is left open and just the range is checked. The sign is asserted
    // first because a negative index would turn into a huge number in the cast below.
    ASSERT_GE(map.hits[0].face, 0);
    EXPECT_LT(static_cast<std::size_t>(map.hits[0].face), box_->triangles.size());
    EXPECT_TRUE(QuadBatch::GetInstance().AlphaList().empty());
}

// The near faces stand at 11, 5 and 2 in list order. The broken cube at 2 and the meshless object
// are passed over, and of the other two the nearer wins, though it comes later in the list.
TEST_F(BulletHitTest, TheNearestObjectByDrawMeshIsStruckAndBrokenOrMeshlessOnesLetThroughThisStep) {
    BulletMap map;
    map.AddObject(plat::MatrixTranslation(0, 0, 12), box_);  // farther, first in the list
    map.AddObject(plat::MatrixTranslation(0, 0, 6), box_);
    map.AddObject(plat::MatrixTranslation(0, 0, 3), box_);  // nearest, but broken
    // Added to the active flag, not put in its place, so being broken is by itself enough to let
    // the bullet through.
    map.entries[2].flags |= MapObjectFlag::kBroken;
    map.AddObject(plat::MatrixTranslation(0, 0, 4.5f), nullptr);  // no meshes: cannot be struck
    Fire().Update();
    ASSERT_EQ(map.hits.size(), 1u);
    EXPECT_EQ(map.hits[0].index, 1u);
    EXPECT_FLOAT_EQ(bullet_->GetPosition().z, 5.0f);
}

// The enemy's near face is at 3 and the wall's at 9, yet the wall takes the hit: distances are not
// compared between the two groups, and an object struck in this step leaves the enemies untouched.
TEST_F(BulletHitTest, AnObjectOnTheLineWinsOverANearerEnemy) {
    BulletMap map;
    map.AddObject(plat::MatrixTranslation(0, 0, 10), box_);
    Target enemy({0, 0, 4}, box_);
    live_ = {&enemy};
    SetLiveEnemies(&live_);
    Fire().Update();
    ASSERT_EQ(map.hits.size(), 1u);
    EXPECT_FLOAT_EQ(bullet_->GetPosition().z, 9.0f);
    EXPECT_EQ(enemy.GetHitPoints(), 100);
    EXPECT_TRUE(reported_.empty());
}

// Unlike map objects, enemies are not sorted by distance. The inactive one is skipped, then the
// one at 12 is struck and the search ends, so the one at 5 keeps its 100 points.
TEST_F(BulletHitTest, TheFirstEnemyInListOrderIsStruckEvenWhenFarther) {
    Target farther({0, 0, 12}, box_), nearer({0, 0, 5}, box_);
    Target inactive({0, 0, 3}, box_);  // the owner deletes it next update: bullets pass
    inactive.Flags() = 0;
    live_ = {&inactive, &farther, &nearer};
    SetLiveEnemies(&live_);
    Fire().Update();
    EXPECT_FALSE(bullet_->IsInFlight());
    EXPECT_FLOAT_EQ(bullet_->GetPosition().z, 11.5f);  // 0.5 beyond the surface
    EXPECT_EQ(farther.GetHitPoints(), 75);
    EXPECT_EQ(nearer.GetHitPoints(), 100);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(reported_[0], &farther);
}

// Spark and report are separate outcomes: a bullet may stop and spark without doing damage or
// being reported.
struct EnemyRuleCase {
    const char* what;
    const char* tag;
    float defence;
    bool wreck, objectMode;
    int lost;
    bool spark, reported;
};

// Damage is power 25 less defence, but at least 1: 25 - 0 = 25 for the jeep, and 25 - 100 is
// raised to 1 for the tank. The bullet is stopped in all five cases, at 5 + 0.5.
TEST_F(BulletHitTest, AnEnemyHitSparksAndDamagesByTheRules) {
    const EnemyRuleCase cases[] = {
        {"player's bullet on a jeep", "player", 0, false, false, 25, true, true},
        {"player's bullet on a tank", "player", 100, false, false, 1, true, true},
        {"enemy's bullet on an enemy", "enemy", 0, false, false, 0, true, false},
        {"on a wreck", "player", 0, true, false, 0, true, false},
        {"on an enemy in object mode", "player", 0, false, true, 0, false, false},
    };
    for (const EnemyRuleCase& c : cases) {
        Target enemy({0, 0, 6}, box_);
        enemy.SetDefence(c.defence);
        if (c.wreck) enemy.StartExplosion();
        if (c.objectMode) enemy.Flags() |= CharaFlag::kObjectMode;
        // Read after the explosion starts, so that only what the bullet takes is counted.
        const int before = enemy.GetHitPoints();
        live_ = {&enemy};
        SetLiveEnemies(&live_);
        reported_.clear();
        Fire(c.tag).Update();
        EXPECT_FALSE(bullet_->IsInFlight()) << c.what;
        EXPECT_FLOAT_EQ(bullet_->GetPosition().z, 5.5f) << c.what;
        EXPECT_EQ(before - enemy.GetHitPoints(), c.lost) << c.what;
        EXPECT_EQ(!enemy.GetSpark()->GetBursts().empty(), c.spark) << c.what;
        EXPECT_EQ(reported_.size(), c.reported ? 1u : 0u) << c.what;
    }
}

// Scaling by zero makes a singular matrix, so a ray cannot be taken into the target's own space.
// Both flat targets lie nearer than `behind`, which is struck all the same, and the final check
// makes sure no infinity or NaN got into the position.
TEST_F(BulletHitTest, ATargetWhoseMatrixHasNoInverseIsSkipped) {
    BulletMap map;
    map.AddObject(plat::MatrixScaling(0, 0, 0) * plat::MatrixTranslation(0, 0, 3), box_);
    Target flat({0, 0, 5}, box_);
    flat.SetWorldMatrix(plat::MatrixScaling(0, 0, 0) * plat::MatrixTranslation(0, 0, 5));
    Target behind({0, 0, 10}, box_);
    live_ = {&flat, &behind};
    SetLiveEnemies(&live_);
    Fire().Update();
    EXPECT_TRUE(map.hits.empty());
    EXPECT_EQ(flat.GetHitPoints(), 100);
    EXPECT_EQ(behind.GetHitPoints(), 75);
    EXPECT_TRUE(std::isfinite(bullet_->GetPosition().z));
}

TEST_F(BulletHitTest, AnEnemysBulletStrikesThePlayerAndThePlayersOwnPassesThrough) {
    Player& player = PlayerAt({0, 0, 10});
    Fire("enemy").Update();
    EXPECT_FALSE(bullet_->IsInFlight());
    EXPECT_NEAR(bullet_->GetPosition().z, 9.5f, 1e-4f);
    EXPECT_EQ(player.GetHitPoints(), 99);  // power 25 against defence 30: the least a hit takes
    EXPECT_FALSE(player.GetSpark()->GetBursts().empty());

    // The tag decides: the same line and the same player, but a bullet tagged as the player's
    // flies on through.
    Fire("player").Update();
    EXPECT_TRUE(bullet_->IsInFlight());
    EXPECT_EQ(player.GetHitPoints(), 99);
}

// The drop is 0.6 per unit of flight, so a height of 5 is used up after 5 / 0.6 = 8.33 units,
// within the step of 15. The bullet has then gone 8.33 * 0.8 = 6.67 along z.
TEST_F(BulletHitTest, ABulletMeetingTheGroundWithinItsStepStopsOnItWithDust) {
    BulletMap map;
    map.ground = ground_;
    Fire("player", {0, 5, 0}, {0, -0.6f, 0.8f}).Update();
    EXPECT_FALSE(bullet_->IsInFlight());
    EXPECT_NEAR(bullet_->GetPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(bullet_->GetPosition().z, 5.0f / 0.6f * 0.8f, 1e-4f);
    EXPECT_EQ(map.landing->GetGroups().size(), 1u);
}

TEST_F(BulletHitTest, ABulletFiredUpwardsStopsTestingTheGroundAndEndsAtItsRange) {
    BulletMap map;
    map.ground = ground_;
    Fire("player", {0, 5, 0}, {0, 0.6f, 0.8f});
    bullet_->Update();
    EXPECT_FALSE(bullet_->IsGroundAhead());
    // Starts at 2 because the first move was made above: 66 moves of 15 make 990, and the next one
    // passes the range.
    for (int move = 2; move <= 66; ++move) bullet_->Update();
    EXPECT_TRUE(bullet_->IsInFlight());  // 990 from the muzzle
    // Leaves only the last frame's quads to count. Running out of range still queues a full
    // streak, whereas a bullet stopped by a wall queues none.
    QuadBatch::GetInstance().Clear();
    bullet_->Update();  // 1005: this frame's streak, then out of flight
    EXPECT_FALSE(bullet_->IsInFlight());
    EXPECT_EQ(QuadBatch::GetInstance().AlphaList().size(), 4u);
}

// Each segment covers one earlier step, cut off at the muzzle. In frame 3 the segments run 45 to
// 30, 30 to 15 and 15 to 0, and the fourth has no length but is still queued. In frame 5 the tail
// has left the muzzle and lies at 15.
TEST_F(BulletHitTest, TheStreakGrowsBySegmentFromTheMuzzle) {
    // The device's view is the identity: the streak lies in the x-y plane of each placement, 0.6 wide along x.
    Fire();
    // A reference to the batch's own list, so it follows every Clear and Update below without
    // being fetched again.
    const auto& quads = QuadBatch::GetInstance().AlphaList();
    for (int frame = 1; frame <= 5; ++frame) {
        QuadBatch::GetInstance().Clear();
        bullet_->Update();
        ASSERT_EQ(quads.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            const QUAD_VERTEX* v = quads[i]->vertices;
            const float head = 15.0f * static_cast<float>(std::max(frame - static_cast<int>(i), 0));
            const float tail = 15.0f * static_cast<float>(std::max(frame - static_cast<int>(i) - 1, 0));
            EXPECT_FLOAT_EQ(v[0].z, head) << frame << " " << i;
            EXPECT_FLOAT_EQ(v[3].z, tail) << frame << " " << i;
            EXPECT_FLOAT_EQ(v[0].x, -0.3f);
            EXPECT_FLOAT_EQ(v[1].x, 0.3f);
            EXPECT_FLOAT_EQ(v[0].v, 0.25f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(v[3].v, 0.25f * static_cast<float>(i + 1));
            EXPECT_EQ(v[0].color, 0xC8FFE696u);
        }
    }
}

// Fire itself takes the bullet out of flight, with no Update needed; the pool counts on this to
// give the bullet to its next shot.
TEST_F(BulletHitTest, ABulletWithoutMotionEndsAtOnce) {
    Fire("player", {0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(bullet_->IsInFlight());
}

}  // namespace
