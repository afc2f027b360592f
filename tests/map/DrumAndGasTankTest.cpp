// Drums and gas tanks on a small stage made through the map holder: the drum's blast by distance to the enemies
// and to the player, what it spares, the wreck's stay; the gas tank's burning holes, its staged burst and its
// hit points after the break.
#include "combat/enemies/EnemyManager.h"
#include "combat/interfaces/EnemyHitReport.h"
#include "combat/interfaces/LiveEnemies.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/CameraManager.h"
#include "engine/effects/DeadExplotion.h"
#include "engine/graphics/QuadBatch.h"
#include "map/Drum.h"
#include "map/GasTank.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "map/MapStage03.h"
#include "platform/os/TestSeam.h"
#include "tests/combat/CombatFixtures.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using combat_testing::TestChara;

class BreakableTest : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        // Explosions set up the shock blur, whose effect file this folder lacks: its error box answers at once.
        plat::testseam::UseScriptedMessageBoxes(true);
        Write("data/txt/mapdata/objectmeshpath.txt", "drum:data/map/box.x\ngastank:data/map/box.x\n");
        Write("data/txt/mapdata/objectcollmeshpath.txt", "drum:data/map/box.x\ngastank:data/map/box.x\n");
        std::filesystem::create_directories("data/map/object");
        Write("data/map/object/BreakDrum02.x", xfixture::TextFile(Box()));
        Write("data/map/object/GasTank_break.x", xfixture::TextFile(Box()));
        for (const char* stage : {"stage01", "stage03"}) {
            Write(std::string("data/txt/mapdata/") + stage + "data.txt",
                  "ground:data/map/ground.x\nobject:data/txt/mapdata/objects.csv\nboundary:dis=1000:max=0\n");
            Write(std::string("data/txt/playerdata/") + stage + ".csv", "0,0,0\n");
            Write(std::string("data/txt/enemydata/") + stage + ".csv", "");
        }
        CameraManager::GetInstance().CreateCamera();
        // The enemy list installs its own receiver when it is made (the stage script asks it every frame): it is
        // made first, so that this test's receiver stands in for it.
        EnemyManager::GetInstance();
        SetEnemyHitReceiver([this](CharaBase& enemy) { reported_.push_back(&enemy); });
    }
    void TearDown() override {
        SetEnemyHitReceiver({});
        SetLiveEnemies(nullptr);
        MapHolder::GetInstance().ReleaseMap();
        PlayerManager::GetInstance().Reset();
        QuadBatch::GetInstance().Clear();
        plat::testseam::UseScriptedMessageBoxes(false);
        MapFolderTest::TearDown();
    }

    // Stage 1 (or `stage`) with the object rows `rows`, updated once so that every object stands at its place.
    MapBase& LoadStage(const std::string& rows, const char* stage = "stage01") {
        Write("data/txt/mapdata/objects.csv", rows);
        MapHolder::GetInstance().CreateMap(stage);
        MapBase* map = MapHolder::GetInstance().GetMap();
        EXPECT_NE(map, nullptr);
        map->Update();
        return *map;
    }
    template <typename Kind>
    static Kind& ObjectAt(const MapBase& map, std::size_t index) {
        return dynamic_cast<Kind&>(*map.GetObjects().at(index));
    }
    static Player& ThePlayer() { return *PlayerManager::GetInstance().GetPlayer(); }
    static void Hit(MapObjectBase& object, const char* tag, std::int32_t face = 0) {
        const plat::Vec3 point = object.position;
        object.OnHit(tag, 10.0f, &point, &point, face);
    }
    // The camera at (0, 0, -10) looking along +z: what stands at z > -9 is on screen.
    void LookAlongZ(bool forward) {
        const plat::Vec3 at = forward ? plat::Vec3{0, 0, 0} : plat::Vec3{0, 0, -20};
        device().SetTransform(plat::TransformKind::View, plat::MatrixLookAtLH({0, 0, -10}, at, {0, 1, 0}));
        device().SetTransform(plat::TransformKind::Projection,
                              plat::MatrixPerspectiveFovLH(60.0f * 0.017453f, 1280.0f / 720.0f, 1.0f, 1600.0f));
    }

    std::vector<CharaBase*> reported_;
};

// A drum at (10, 20) on the slope (y 6), its blast centre at (10, 6, 20).
const char* const kOneDrum = "drum,drum,10,20,0,0,1.5,2,drum,metal\n";
const plat::Vec3 kBlastCentre{10.0f, 6.0f, 20.0f};

TEST_F(BreakableTest, ADrumHurtsEnemiesByTheirDistanceAndThePlayerByItsBlastRule) {
    MapBase& map = LoadStage(kOneDrum);
    struct Case {
        const char* what;
        plat::Vec3 offset;
        int hitPoints;
        float defence;
        bool wreck;
        int after;  // hit points after the blast
    } const cases[] = {
        {"at the centre", {0, 0, 0}, 1000, 0.0f, false, 500},
        {"at the centre, defence 30", {0, 0, 0}, 1000, 30.0f, false, 530},
        {"exactly 40 away", {40, 0, 0}, 1000, 0.0f, false, 999},
        {"40.01 away", {0, 0, 40.01f}, 1000, 0.0f, false, 1000},
        {"35.5 away: 56", {-35.5f, 0, 0}, 60, 0.0f, false, 4},
        {"30 above: 125, in three dimensions", {0, 30, 0}, 60, 0.0f, false, -65},
        {"a wreck 10 away", {10, 0, 0}, 0, 0.0f, true, 0},
    };
    std::vector<std::unique_ptr<TestChara>> enemies;
    LiveEnemyList live;
    for (const Case& c : cases) {
        enemies.push_back(std::make_unique<TestChara>(kBlastCentre + c.offset));
        if (c.wreck) enemies.back()->StartExplosion();
        enemies.back()->SetHitPoints(c.hitPoints);
        enemies.back()->SetDefence(c.defence);
        live.push_back(enemies.back().get());
    }
    SetLiveEnemies(&live);
    // The player 20 away: 200 / 40 x (40 - 20) = 100, less its defence of 30.
    ThePlayer().SetPosition(kBlastCentre + plat::Vec3{0, 0, -20});

    Hit(ObjectAt<Drum>(map, 0), "player");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(enemies[i]->GetHitPoints(), cases[i].after) << cases[i].what;
    }
    // The enemy list hears of every enemy the blast reached, in list order, as of a bullet's hit.
    const std::vector<CharaBase*> reached{enemies[0].get(), enemies[1].get(), enemies[2].get(), enemies[4].get(),
                                          enemies[5].get()};
    EXPECT_EQ(reported_, reached);
    EXPECT_EQ(ThePlayer().GetHitPoints(), 30);
    EXPECT_NE(ThePlayer().GetDamageSmoke(), nullptr);
    SetLiveEnemies(nullptr);
}

TEST_F(BreakableTest, ADrumIgnoresEnemyBulletsAndItsBlastSparesDrumsGasTanksAndAFarPlayer) {
    MapBase& map = LoadStage(std::string(kOneDrum) +
                             "drum,drum,10,30,0,0,1.5,2,drum,metal\n"
                             "gastank,gastank,20,20,0,0,7,9,gastank,metal\n");
    Drum& drum = ObjectAt<Drum>(map, 0);
    ThePlayer().SetPosition(kBlastCentre + plat::Vec3{0, 0, -41});

    // An enemy's bullet: nothing at all, not even sparks.
    Hit(drum, "enemy");
    map.Update();
    EXPECT_FALSE(drum.HasExploded());
    EXPECT_EQ(drum.flags, MapObjectFlag::kActive | MapObjectFlag::kCollidable);
    EXPECT_EQ(QuadBatch::GetInstance().AdditiveList().size(), 0u);
    EXPECT_EQ(QuadBatch::GetInstance().AlphaList().size(), 0u);

    Hit(drum, "player");
    ASSERT_TRUE(drum.HasExploded());
    EXPECT_EQ(drum.flags, MapObjectFlag::kActive | MapObjectFlag::kBroken);
    // The torn-open drum is what the main and the shadow pass draw from now on.
    EXPECT_EQ(drum.GetDrawMesh(), ResourceManager::GetInstance().GetMesh("data/map/object/BreakDrum02.x"));
    const DeadExplotion* explosion = drum.GetExplosion();
    Hit(drum, "player");
    EXPECT_EQ(drum.GetExplosion(), explosion) << "a drum explodes once";

    const Drum& neighbour = ObjectAt<Drum>(map, 1);  // 10 away
    EXPECT_FALSE(neighbour.HasExploded());
    EXPECT_EQ(neighbour.flags, MapObjectFlag::kActive | MapObjectFlag::kCollidable);
    const GasTank& tank = ObjectAt<GasTank>(map, 2);
    EXPECT_EQ(tank.hitPoints, GasTank::kHitPoints);
    EXPECT_TRUE(tank.GetHoles().empty());
    EXPECT_EQ(tank.flags, MapObjectFlag::kActive | MapObjectFlag::kCollidable);
    EXPECT_EQ(ThePlayer().GetHitPoints(), PlayerManager::kHitPoints);
}

TEST_F(BreakableTest, AWreckStaysWhileInViewAndLeavesAtTheFirstFrameOffScreen) {
    MapBase& map = LoadStage(kOneDrum);
    LookAlongZ(true);
    Drum& drum = ObjectAt<Drum>(map, 0);
    Hit(drum, "player");
    for (int frame = 0; frame < 1100; ++frame) map.Update();
    ASSERT_EQ(map.GetObjectCount(), 1u);
    EXPECT_EQ(drum.breakCounter, 1000u);
    EXPECT_NE(drum.flags & MapObjectFlag::kActive, 0);

    LookAlongZ(false);
    map.Update();  // the drum sees itself off screen and clears its active flag
    map.Update();  // the map lets it go
    EXPECT_EQ(map.GetObjectCount(), 0u);
}

// A gas tank at the origin turned 90 degrees about y: its own x axis runs along the world's -z.
const char* const kTurnedTank = "gastank,gastank,0,0,90,0,7,9,gastank,metal\n";

TEST_F(BreakableTest, FourHolesBurnAFreshTankDownInTheir250thUpdateAndItBurstsInThreeStages) {
    MapBase& map = LoadStage(kTurnedTank);
    GasTank& tank = ObjectAt<GasTank>(map, 0);
    const plat::Vec3 origin = tank.GetWorldMatrix().Translation();

    Hit(tank, "enemy");
    EXPECT_TRUE(tank.GetHoles().empty()) << "an enemy's bullet opens no hole";
    Hit(tank, "player", 12);
    EXPECT_TRUE(tank.GetHoles().empty()) << "a face the tank does not have opens no hole";
    for (std::int32_t face = 0; face < 4; ++face) Hit(tank, "player", face);
    ASSERT_EQ(tank.GetHoles().size(), 4u);
    EXPECT_EQ(tank.hitPoints, GasTank::kHitPoints) << "a hit takes no hit points by itself";
    // Face 0 of the box faces -z; the turned tank turns it to -x.
    EXPECT_NEAR(tank.GetHoles()[0]->normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(plat::Length(tank.GetHoles()[3]->normal), 1.0f, 1e-5f);

    for (int update = 1; update < 250; ++update) tank.Update();
    EXPECT_EQ(tank.hitPoints, 4);
    EXPECT_EQ(tank.flags & MapObjectFlag::kBroken, 0);
    EXPECT_EQ(tank.GetExplosionsMade(), 0u);

    // The 250th: the break, with the first explosion at the tank's own x = -5.
    tank.Update();
    EXPECT_EQ(tank.flags, MapObjectFlag::kActive | MapObjectFlag::kBroken);
    EXPECT_EQ(tank.GetDrawMesh(), ResourceManager::GetInstance().GetMesh("data/map/object/GasTank_break.x"));
    EXPECT_NE(tank.GetDamageSmoke(), nullptr);
    // Updates 250 to 294: the second explosion 10 updates after the first, the third 20 after, then no more.
    std::vector<int> wanted(10, 1);
    wanted.insert(wanted.end(), 10, 2);
    wanted.insert(wanted.end(), 25, 3);
    std::vector<int> explosions{static_cast<int>(tank.GetExplosionsMade())};
    std::vector<plat::Vec3> starts{tank.GetExplosions()[0]->GetSplinters().front()->position};
    while (explosions.size() < wanted.size()) {
        tank.Update();
        const int made = static_cast<int>(tank.GetExplosionsMade());
        // An explosion's splinters are still where it started in the update that starts it.
        if (made != explosions.back())
            starts.push_back(tank.GetExplosions()[made - 1]->GetSplinters().front()->position);
        explosions.push_back(made);
    }
    EXPECT_EQ(explosions, wanted);
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const float alongZ = 5.0f - 5.0f * static_cast<float>(i);  // local x -5, 0, +5
        // The game's degree factor 0.017453 leaves 90 degrees a hair short: x drifts by 5 x 2.6e-5.
        EXPECT_NEAR(starts[i].x, origin.x, 1e-3f) << i;
        EXPECT_NEAR(starts[i].y, origin.y, 1e-4f) << i;
        EXPECT_NEAR(starts[i].z, origin.z + alongZ, 1e-4f) << i;
    }

    // Broken: no new holes, and the four keep burning hit points.
    Hit(tank, "player");
    EXPECT_EQ(tank.GetHoles().size(), 4u);
    const std::int16_t before = tank.hitPoints;
    tank.Update();
    EXPECT_EQ(tank.hitPoints, before - 4);
}

TEST_F(BreakableTest, AWreckedTanksHitPointsStopAtTheirLowestInsteadOfWrappingToAFullTank) {
    MapBase& map = LoadStage(kTurnedTank);
    GasTank& tank = ObjectAt<GasTank>(map, 0);
    for (int hole = 0; hole < 200; ++hole) Hit(tank, "player", hole % 12);
    // 200 holes burn 1000 points in 5 updates and the rest of the 16-bit range in about 164 more.
    for (int update = 0; update < 200; ++update) tank.Update();
    EXPECT_EQ(tank.hitPoints, std::numeric_limits<std::int16_t>::min());
    EXPECT_NE(tank.flags & MapObjectFlag::kBroken, 0);
    EXPECT_EQ(tank.GetExplosionsMade(), 3u);
}

TEST_F(BreakableTest, StageThreeKeepsTheObjectsNamedGasTankForItsGates) {
    // The script goes by the name of the row, not by its kind.
    const MapBase& map = LoadStage(
        "gastank,gastank,0,0,0,0,7,9,gastank,metal\n"
        "gastank,gastank,30,0,0,0,7,9,spare,metal\n"
        "drum,drum,10,20,0,0,1.5,2,drum,metal\n"
        "gastank,gastank,0,30,0,0,7,9,gastank,metal\n",
        "stage03");
    const auto& tanks = dynamic_cast<const MapStage03&>(map).GetGasTanks();
    ASSERT_EQ(tanks.size(), 2u);
    EXPECT_EQ(tanks[0], map.GetObjects()[0]);
    EXPECT_EQ(tanks[1], map.GetObjects()[3]);
}

}  // namespace
