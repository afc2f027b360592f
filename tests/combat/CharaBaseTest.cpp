/*
 * Runs the rules that characters share through a bare test character: being pushed out of other
 * characters and map objects, taking damage, blowing up with debris and smoke, standing on the
 * ground and queuing a marker. Two free helpers, IsOnScreen and RotateYXZ, are checked beside
 * them. Much of the input is global (the live enemy list, the current map, the resource manager,
 * the sprite queue, the random seed), so the fixtures and TestMap install it for one test and take
 * it away again.
 */
#include "combat/vehicles/CharaBase.h"

#include "combat/geometry/WorldHelpers.h"
#include "combat/interfaces/LiveEnemies.h"
#include "engine/effects/DamageSmoke.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/Random.h"
#include "tests/combat/CombatFixtures.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/engine/graphics/MeshFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using combat_testing::TestChara;
using combat_testing::TestMap;
using combat_testing::TestObject;

class LiveListTest : public ::testing::Test {
protected:
    // The installed pointer refers to the fixture's own live_, so it is withdrawn before that
    // member is destroyed.
    void TearDown() override { SetLiveEnemies(nullptr); }
    LiveEnemyList live_;
};

TEST_F(LiveListTest, AnEnemyIsPushedOnlyByThoseAheadOfItAndThePlayerByAll) {
    TestChara first({0, 0, 0}, 3.0f);
    TestChara above({0, 1, 0}, 2.0f);  // overlaps the first, straight above it
    // List order matters: a listed character is tested only against the entries before it, so of
    // an overlapping pair just the later one moves.
    live_ = {&first, &above};
    SetLiveEnemies(&live_);

    first.CollideCharas();
    EXPECT_EQ(first.GetPosition(), (plat::Vec3{0, 0, 0}));  // the later one does not push it
    EXPECT_EQ(first.obstacleHits, 0);

    above.CollideCharas();
    EXPECT_EQ(above.GetPosition(), (plat::Vec3{0, 3, 0}));  // out to the first one's radius, along all three axes
    EXPECT_EQ(above.obstacleHits, 1);

    // The second character now stands at y = 3 with radius 2, so the player at 3.5 is 0.5 away and
    // is moved out to 3 + 2 = 5. The first one's radius of 3 does not reach 3.5, hence a single
    // hit. If the player's own radius of 10 counted, both would push it.
    TestChara player({0, 3.5f, 0}, 10.0f);  // not in the list: tested against both, only their radii count
    player.CollideCharas();
    EXPECT_EQ(player.GetPosition(), (plat::Vec3{0, 5, 0}));
    EXPECT_EQ(player.obstacleHits, 1);
}

TEST_F(LiveListTest, ACharacterExactlyOnAnotherStaysButStillHitsAnObstacle) {
    TestChara first({4, 0, 4}, 3.0f);
    TestChara same({4, 0, 4}, 3.0f);
    live_ = {&first, &same};
    SetLiveEnemies(&live_);
    // At distance zero there is no direction to push along, so the position must stay as it is
    // instead of turning into NaN, while the contact is still reported.
    same.CollideCharas();
    EXPECT_EQ(same.GetPosition(), (plat::Vec3{4, 0, 4}));
    EXPECT_EQ(same.obstacleHits, 1);
}

TEST(CharaBaseTest, WithoutAnEnemyListNothingPushes) {
    TestChara player({0, 0, 0});
    player.CollideCharas();
    EXPECT_EQ(player.obstacleHits, 0);
}

TEST(CharaBaseTest, MapObjectsPushInTheGroundPlaneWhateverTheirFlags) {
    TestMap map;  // its objects are all broken
    map.objects.push_back(std::make_unique<TestObject>(plat::Vec3{10, 0, 0}, 4.0f));
    map.objects.push_back(std::make_unique<TestObject>(plat::Vec3{-50, 0, 0}, 4.0f));
    // In the ground plane the tank is sqrt(2 * 2 + 1 * 1), about 2.24, from the first object and
    // so inside its radius of 4. With the height difference of 5 included it would be about 5.48
    // away and not be pushed at all. The object at -50 is out of reach and adds no hit.
    TestChara tank({8, 5, 1});
    tank.CollideMapObjects();
    const plat::Vec3 p = tank.GetPosition();
    EXPECT_FLOAT_EQ(std::hypot(p.x - 10.0f, p.z), 4.0f);
    EXPECT_FLOAT_EQ(p.x - 10.0f, -2.0f * p.z);  // along the line from the object's centre
    EXPECT_EQ(p.y, 5.0f);
    EXPECT_EQ(tank.obstacleHits, 1);
}

struct DamageCase {
    float power, defence;
    int lost;
};

TEST(CharaBaseTest, DamageIsTheTruncatedExcessOfPowerOverDefenceAndAtLeastOne) {
    const DamageCase cases[] = {
        {10.0f, 30.0f, 1}, {25.9f, 0.0f, 25}, {25.0f, 100.0f, 1},
        {80.0f, 0.0f, 80}, {1.5f, 0.0f, 1},   {100.99f, 0.5f, 100},
    };
    for (const DamageCase& c : cases) {
        TestChara target;
        // 200 is more than the largest loss in the table, so no case runs out of hit points and
        // the difference shows the whole damage. For example, 100.99 - 0.5 = 100.49 is cut to 100,
        // and 10 - 30 is raised to 1.
        target.SetHitPoints(200);
        target.SetDefence(c.defence);
        target.Damage(c.power);
        EXPECT_EQ(200 - target.GetHitPoints(), c.lost) << c.power << " against " << c.defence;
    }
}

TEST(CharaBaseTest, FiringIsRefusedWhileOverheated) {
    TestChara jeep;
    jeep.Flags() |= CharaFlag::kOverheated;
    jeep.StartFire();
    EXPECT_FALSE(jeep.GetFlags() & CharaFlag::kFiring);
    // The ~ operator promotes its operand to int, so the cast brings the mask back to the width of
    // the flags.
    jeep.Flags() &= static_cast<std::uint8_t>(~CharaFlag::kOverheated);
    jeep.StartFire();
    EXPECT_TRUE(jeep.GetFlags() & CharaFlag::kFiring);
}

TEST(CharaBaseTest, ASecondDestructionAddsDebrisButNoSecondExplosionOrSmoke) {
    // The number of pieces and their launch values are random; the fixed seed makes a run
    // repeatable, and the checks below still test ranges, not exact values.
    plat::SeedRandom(7);
    TestChara enemy({3, 1, 2});
    // Hit points and the firing flag are set first so that the checks for 0 and for a cleared flag
    // prove that StartExplosion changed them.
    enemy.SetHitPoints(40);
    enemy.Flags() |= CharaFlag::kFiring;
    enemy.SetGravity(0.018f);
    enemy.StartExplosion();
    const DeadExplotion* explosion = enemy.GetExplosion();
    const DamageSmoke* smoke = enemy.GetDamageSmoke();
    const std::size_t firstBatch = enemy.GetDebris().size();
    ASSERT_NE(explosion, nullptr);
    ASSERT_NE(smoke, nullptr);
    EXPECT_GE(firstBatch, 1u);
    EXPECT_LE(firstBatch, 3u);
    EXPECT_EQ(enemy.GetDestructionState(), 1);
    EXPECT_EQ(enemy.GetHitPoints(), 0);
    EXPECT_FALSE(enemy.GetFlags() & CharaFlag::kFiring);

    enemy.StartExplosion();
    EXPECT_EQ(enemy.GetExplosion(), explosion);
    EXPECT_EQ(enemy.GetDamageSmoke(), smoke);
    // The explosion state is entered again on the second call, even though the explosion and smoke
    // objects are kept.
    EXPECT_EQ(enemy.explosionStates, 2);
    const std::size_t pieces = enemy.GetDebris().size();
    EXPECT_GE(pieces - firstBatch, 1u);
    EXPECT_LE(pieces - firstBatch, 3u);
    for (const auto& piece : enemy.GetDebris()) {
        EXPECT_EQ(piece->position, (plat::Vec3{3, 1, 2}));
        EXPECT_GE(piece->velocity.y, 0.4f - 1e-6f);
        EXPECT_LE(piece->velocity.y, 1.0f + 1e-6f);
        EXPECT_LE(std::fabs(piece->velocity.x), 0.45f + 1e-6f);
        EXPECT_GE(piece->smokeSize, 1.0f - 1e-6f);
        EXPECT_LE(piece->smokeSize, 4.0f + 1e-6f);
        EXPECT_NE(piece->smoke, nullptr);
    }
}

TEST(CharaBaseTest, DebrisFliesUnderTheCharactersGravityAndIsGoneInItsTwoHundredFirstFrame) {
    TestChara enemy({0, 0, 0});
    enemy.SetGravity(0.018f);
    enemy.StartExplosion();
    const std::size_t pieces = enemy.GetDebris().size();
    // Copied by value, because the updates below change the velocity of the piece itself.
    const plat::Vec3 launch = enemy.GetDebris().front()->velocity;
    for (int frame = 1; frame <= 200; ++frame) enemy.UpdateDamageSmoke();
    ASSERT_EQ(enemy.GetDebris().size(), pieces);
    const DEBRIS_INFO& piece = *enemy.GetDebris().front();
    EXPECT_EQ(piece.frameCounter, 200);
    // Gravity is subtracted once a frame, 200 * 0.018 = 3.6 in all; the tolerance covers the
    // rounding of 200 separate steps. The horizontal speed has no drag and must match exactly.
    EXPECT_NEAR(piece.velocity.y, launch.y - 200 * 0.018f, 1e-4f);
    EXPECT_EQ(piece.velocity.x, launch.x);
    // This update empties the list, so the reference taken from its front is not read afterwards.
    // The smoke counter runs on past the debris.
    enemy.UpdateDamageSmoke();
    EXPECT_TRUE(enemy.GetDebris().empty());
    EXPECT_EQ(enemy.GetSmokeCounter(), 201);
}

TEST(CharaBaseTest, DamageSmokeWaitsForItsStartAndPuffsEveryFourthFrame) {
    TestChara enemy({0, 0, 0});
    enemy.UpdateDamageSmoke();
    EXPECT_EQ(enemy.GetDamageSmoke(), nullptr);
    EXPECT_EQ(enemy.GetSmokeCounter(), 0);  // nothing at all before the smoke starts
    enemy.SetHitPoints(40);
    enemy.StartDamageSmoke();
    ASSERT_NE(enemy.GetDamageSmoke(), nullptr);
    // Starting the smoke already leaves one particle, before any update; the two puffs in the five
    // updates below bring it to 3.
    EXPECT_EQ(enemy.GetDamageSmoke()->GetParticles().size(), 1u);
    // Counter 0 puffs (and the first puff stays), 1 to 3 do not, 4 does.
    for (int frame = 0; frame < 5; ++frame) enemy.UpdateDamageSmoke();
    EXPECT_EQ(enemy.GetDamageSmoke()->GetParticles().size(), 3u);
}

class GroundTest : public MeshFolderTest {
protected:
    // The cached mesh is released before the base fixture tears down its own setup.
    void TearDown() override {
        ResourceManager::GetInstance().Clear();
        MeshFolderTest::TearDown();
    }

    // Two triangles over x, z in [0, 10] rising with x: y = x / 2.
    Mesh* LoadSlope() {
        xfixture::Model model;
        model.positions = {{0, 0, 0}, {0, 0, 10}, {10, 5, 10}, {10, 5, 0}};
        // The square is split along the line x = z, so the start points (4, 5) and (8, 2) used
        // below fall on different triangles.
        model.faces = {{0, 1, 2}, {0, 2, 3}};
        model.faceMaterials = {0, 0};
        model.materials = {xfixture::Material{}};
        return ResourceManager::GetInstance().GetMesh(Write("slope.x", xfixture::TextFile(model)));
    }
};

struct GroundCase {
    const char* what;
    plat::Vec3 start;
    float y;  // where the body origin ends up
};

TEST_F(GroundTest, PutOnGroundSetsTheBodyItsHeightAboveTheGroundAndLeavesItOverAHole) {
    TestMap map;
    map.ground = LoadSlope();
    ASSERT_NE(map.ground, nullptr);
    const GroundCase cases[] = {
        {"above the ground", {4, 30, 5}, 2.6f},
        {"below the ground", {4, -50, 5}, 2.6f},
        {"higher on the slope", {8, 0, 2}, 4.6f},
        {"over a hole", {20, 7, 5}, 7.0f},
    };
    // The expected height is x / 2 plus the body height: 4 / 2 + 0.6 = 2.6 and 8 / 2 + 0.6 = 4.6.
    // A start below the surface is lifted onto it, and x = 20 lies off the mesh, so y stays 7.
    for (const GroundCase& c : cases) {
        TestChara jeep(c.start);
        jeep.SetHeight(0.6f);
        jeep.PutOnGround();
        EXPECT_NEAR(jeep.GetPosition().y, c.y, 1e-4f) << c.what;
        EXPECT_EQ(jeep.GetPosition().x, c.start.x) << c.what;
        EXPECT_EQ(jeep.GetPosition().z, c.start.z) << c.what;
    }
}

TEST(CharaBaseTest, PutOnGroundWithoutAMapOrAGroundKeepsTheHeight) {
    TestChara jeep({4, 7, 5});
    jeep.SetHeight(0.6f);
    jeep.PutOnGround();
    EXPECT_EQ(jeep.GetPosition().y, 7.0f);
    // Constructing the map installs it as the current one, so the second call meets a map whose
    // ground mesh is null, where the first met no map.
    TestMap groundless;
    jeep.PutOnGround();
    EXPECT_EQ(jeep.GetPosition().y, 7.0f);
}

// The camera at (0, 0, -10) looking along +z.
class ScreenTest : public graphics_testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        device().SetTransform(plat::TransformKind::View, plat::MatrixLookAtLH({0, 0, -10}, {0, 0, 0}, {0, 1, 0}));
        // With the camera at z = -10, a world z becomes a view depth of z + 10, and the depth
        // range is 1 to 1600.
        device().SetTransform(plat::TransformKind::Projection,
                              plat::MatrixPerspectiveFovLH(60.0f * 0.017453f, 1280.0f / 720.0f, 1.0f, 1600.0f));
    }
    // Queued sprites are drawn while the resources and the device are still there; only then are
    // those released.
    void TearDown() override {
        SpriteQueue::GetInstance().Draw();
        ResourceManager::GetInstance().Clear();
        GraphicsTest::TearDown();
    }
};

TEST_F(ScreenTest, TheMarkerIsQueuedOnlyForAnIntactMarkedEnemyInFrontOfTheCamera) {
    SpriteQueue& queue = SpriteQueue::GetInstance();
    struct Case {
        const char* what;
        plat::Vec3 position;
        bool marked, wreck;
        std::size_t queued;
    } const cases[] = {
        {"in front", {0, 0, 20}, true, false, 1},
        {"far to the left", {-5000, 0, 20}, true, false, 1},
        {"behind the camera", {0, 0, -30}, true, false, 0},
        {"marker off", {0, 0, 20}, false, false, 0},
        {"a wreck", {0, 0, 20}, true, true, 0},
    };
    for (const Case& c : cases) {
        TestChara enemy(c.position);
        enemy.SetMarkerFlags(c.marked ? 0x01 : 0x00);
        if (c.wreck) enemy.StartExplosion();
        // The queue is not emptied between cases, so each one counts only what its own DrawMarker
        // adds. The wreck is marked and in front of the camera, which leaves its destruction as
        // the one reason for no marker.
        const std::size_t before = queue.Count();
        enemy.DrawMarker();
        EXPECT_EQ(queue.Count() - before, c.queued) << c.what;
    }
}

TEST_F(ScreenTest, IsOnScreenTestsOnlyTheDepthOfTheTranslation) {
    // The view depths are 110 for the first two, -10 for the one behind and 2010 for the last,
    // which is past the far plane at 1600.
    const plat::Matrix ahead = plat::MatrixTranslation(0, 0, 100);
    const plat::Matrix wide = plat::MatrixTranslation(-5000, 0, 100);  // far outside the picture, still in range
    const plat::Matrix behind = plat::MatrixTranslation(0, 0, -20);
    const plat::Matrix beyond = plat::MatrixTranslation(0, 0, 2000);
    EXPECT_TRUE(IsOnScreen(&ahead));
    EXPECT_TRUE(IsOnScreen(&wide));
    EXPECT_FALSE(IsOnScreen(&behind));
    EXPECT_FALSE(IsOnScreen(&beyond));
}

TEST(WorldHelpersTest, RotateYXZTurnsAboutYFirstThenXThenZ) {
    // Forward (0, 0, 1): a heading of 90 turns it to +x; a pitch of 90 on top points it down whatever the
    // heading, because the pitch applies in the turned frame.
    plat::Matrix heading;
    RotateYXZ(heading, {0, 90, 0});
    const plat::Vec3 turned = plat::TransformNormal({0, 0, 1}, heading);
    EXPECT_NEAR(turned.x, 1.0f, 1e-4f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-4f);

    plat::Matrix pitched = plat::MatrixTranslation(5, 0, 0);
    // A pitch about the fixed x axis would leave a forward vector already turned to +x where it
    // is, with y at 0 instead of -1. Rotating after the old translation would also swing (5, 0, 0)
    // away from its place.
    RotateYXZ(pitched, {90, 90, 0});
    const plat::Vec3 down = plat::TransformNormal({0, 0, 1}, pitched);
    EXPECT_NEAR(down.y, -1.0f, 1e-4f);
    EXPECT_EQ(pitched.Translation(), (plat::Vec3{5, 0, 0}));  // the old matrix applies last
}

}  // namespace
