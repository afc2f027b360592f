// The enemy list: enemy lines from a table (each kind, the random heading, what missing, empty and bad fields
// do), the spawn list joining the live list, the enemy count with wrecks, what a hit does by the hit points left,
// the kill flash, and the wreck that vanishes only off screen and is deleted in the next walk.
#include "combat/enemies/EnemyManager.h"

#include "combat/bullets/BulletManager.h"
#include "combat/enemies/EnemyActionBase.h"
#include "combat/enemies/EnemyJeep.h"
#include "combat/enemies/EnemyPlane.h"
#include "combat/enemies/EnemyTank.h"
#include "combat/interfaces/EnemyHitReport.h"
#include "combat/interfaces/LiveEnemies.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "platform/os/Random.h"
#include "tests/combat/EnemyFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using enemy_testing::EnemyTest;

// Turns a state object into a word by its dynamic type, so that a table row can hold the expected
// state as plain text. A null pointer gives "none", which is what the tables expect for an enemy
// that has no state. A type outside the five gives "unknown", which matches no row and so fails
// the comparison.
std::string StateName(const EnemyActionBase* state) {
    if (!state) return "none";
    if (dynamic_cast<const ActionAttack*>(state)) return "attack";
    if (dynamic_cast<const ActionWait*>(state)) return "wait";
    if (dynamic_cast<const ActionObject*>(state)) return "object";
    if (dynamic_cast<const ActionFly*>(state)) return "fly";
    if (dynamic_cast<const ActionExplotion*>(state)) return "explosion";
    return "unknown";
}

// The enemies are held as CharaBase, so the kind has to be found by cast before its state can be
// asked for. A new enemy kind needs a line here, otherwise its rows compare against "not an
// enemy".
std::string StateOf(const CharaBase& enemy) {
    if (const auto* jeep = dynamic_cast<const EnemyJeep*>(&enemy)) return StateName(jeep->GetAction());
    if (const auto* tank = dynamic_cast<const EnemyTank*>(&enemy)) return StateName(tank->GetAction());
    if (const auto* plane = dynamic_cast<const EnemyPlane*>(&enemy)) return StateName(plane->GetAction());
    return "not an enemy";
}

// One table line and the enemy it should give. The height is left out because it follows from the
// ground and the enemy's own height, not from the line. For rows with a null type the remaining
// fields are unused.
struct LineCase {
    const char* line;
    const char* type;  // null: the line makes nothing
    float x, z, heading;
    const char* state;
};

TEST_F(EnemyTest, EnemyLinesMakeTheirKindWhereTheySayAndMissingOrBadColumnsKeepTheCreatorsValues) {
    const LineCase cases[] = {
        {"jeep,0,0,90", "jeep", 0, 0, 90, "none"},
        {"jeep,10,-20,45,attack", "jeep", 10, -20, 45, "attack"},
        {"jeep,1,2,3,wait", "jeep", 1, 2, 3, "wait"},
        {"jeep,1,2,3,object", "jeep", 1, 2, 3, "none"},
        {"jeep,1,2,3,fly", "jeep", 1, 2, 3, "none"},
        {"tank,5,6,7,object", "tank", 5, 6, 7, "object"},
        {"tank,5,6,7,fly", "tank", 5, 6, 7, "none"},
        {"plane,5,6,7,fly", "plane", 5, 6, 7, "fly"},
        {"plane,5,6,7,attack", "plane", 5, 6, 7, "none"},
        {"plane,5,6,7,wait", "plane", 5, 6, 7, "none"},
        {"tank,8", "tank", 8, 0, 0, "none"},
        {"tank,8,9,10,swim", "tank", 8, 9, 10, "none"},
        // Empty fields are dropped before the columns are counted: "wait" lands in the z column.
        {"tank,,5,,wait", "tank", 5, 0, 0, "none"},
        {"jeep,12abc, -3e1,  45.5deg,attack,extra,fields", "jeep", 12, -30, 45.5f, "attack"},
        {"jeep,x,7,north,wait", "jeep", 0, 7, 0, "wait"},
        {"boat,1,2,3,wait", nullptr, 0, 0, 0, nullptr},
        {"Jeep,1,2,3,wait", nullptr, 0, 0, 0, nullptr},
        {",,,", nullptr, 0, 0, 0, nullptr},
        {"", nullptr, 0, 0, 0, nullptr},
    };
    // The list is a singleton that keeps its enemies between rows, so it is emptied first. Without
    // that the size check of 1 would fail from the second enemy on.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        Enemies().Clear();
        Enemies().AddFromCsvLine(c.line);
        if (!c.type) {
            EXPECT_TRUE(Enemies().GetSpawnList().empty());
            continue;
        }
        // The enemy is read from the spawn list because nothing here moves it into the live list.
        // The ASSERT guards the front() below, which must not be called on an empty list.
        ASSERT_EQ(Enemies().GetSpawnList().size(), 1u);
        const CharaBase& enemy = *Enemies().GetSpawnList().front();
        EXPECT_EQ(enemy.GetType(), c.type);
        EXPECT_EQ(enemy.GetName(), "enemy");
        // Exact comparison is possible because the table holds numbers a float stores without
        // rounding: "-3e1" gives -30 and "45.5deg" gives 45.5, the text after the number being
        // ignored.
        EXPECT_EQ(enemy.GetPosition().x, c.x);
        EXPECT_EQ(enemy.GetPosition().z, c.z);
        EXPECT_EQ(enemy.GetRotation().y, c.heading);
        EXPECT_EQ(StateOf(enemy), c.state);
        // Dropped onto the ground, its height above it.
        EXPECT_NEAR(enemy.GetPosition().y, enemy.GetHeight(), 1e-4f);
    }
}

TEST_F(EnemyTest, ABadEnemyLineIsWarnedOfByTheFileAndLineItCameFrom) {
    const struct {
        const char* line;
        int lineNumber;
        std::vector<std::string> warnings;
    } cases[] = {
        {"jeep,abc,0,north",
         3,
         {"data/txt/enemydata/stage01.csv:3: enemy line \"jeep,abc,0,north\": x \"abc\" is not a number: left as it "
          "was",
          "data/txt/enemydata/stage01.csv:3: enemy line \"jeep,abc,0,north\": rotation \"north\" is not a number"}},
        {"boat,1,2",
         7,
         {"data/txt/enemydata/stage01.csv:7: enemy line \"boat,1,2\": no enemy of type \"boat\": ignored"}},
        {"tank,5,\x01",
         2,
         {"data/txt/enemydata/stage01.csv:2: enemy line \"tank,5,\\x01\": z \"\\x01\" is not a number"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const logcapture::LogCapture log;
        Enemies().AddFromCsvLine(c.line, "data/txt/enemydata/stage01.csv", c.lineNumber);
        // Making an enemy warns of its own missing meshes and sounds here too; only the line's warnings count.
        const std::vector<logcapture::Line> lines = log.Containing("enemy line");
        ASSERT_EQ(lines.size(), c.warnings.size());
        for (std::size_t i = 0; i < c.warnings.size(); ++i) {
            EXPECT_EQ(lines[i].level, plat::LogLevel::Warning);
            EXPECT_EQ(lines[i].text.rfind(c.warnings[i], 0), 0u) << lines[i].text;
        }
    }
    // A line a stage script wrote itself comes from no file.
    const logcapture::LogCapture log;
    Enemies().AddFromCsvLine("jeep,x,0,0");
    const std::vector<logcapture::Line> lines = log.Containing("enemy line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("enemy line \"jeep,x,0,0\": x \"x\" is not a number", 0), 0u) << lines[0].text;
}

// Add returns the newest live enemy cast to the requested type, or null if the kind is wrong, so
// the three pointers also prove the kinds. They stay valid together because the list keeps the
// earlier enemies.
TEST_F(EnemyTest, TheFactoryGivesEachKindItsHitPointsDefencePoolAndMarker) {
    const auto* jeep = Add<EnemyJeep>("jeep,0,0,0");
    const auto* tank = Add<EnemyTank>("tank,0,50,0");
    const auto* plane = Add<EnemyPlane>("plane,0,100,0");
    ASSERT_TRUE(jeep && tank && plane);
    EXPECT_EQ(jeep->GetHitPoints(), 100);
    EXPECT_EQ(jeep->GetDefence(), 0.0f);
    ASSERT_NE(jeep->GetBulletManager(), nullptr);
    EXPECT_EQ(jeep->GetBulletManager()->GetBullets().size(), 20u);
    EXPECT_EQ(jeep->GetBulletManager()->GetOwnerTag(), "enemy");
    // The attack offset is drawn at random, so its range and its whole-number form are checked
    // instead of one value: -30, 7 and 30 would pass, 7.5 would not.
    EXPECT_GE(jeep->GetAttackOffset(), -30.0f);
    EXPECT_LE(jeep->GetAttackOffset(), 30.0f);
    EXPECT_EQ(jeep->GetAttackOffset(), std::floor(jeep->GetAttackOffset()));
    EXPECT_EQ(tank->GetHitPoints(), 200);
    EXPECT_EQ(tank->GetDefence(), 100.0f);
    ASSERT_NE(tank->GetBulletManager(), nullptr);
    EXPECT_EQ(tank->GetBulletManager()->GetBullets().size(), 2u);
    EXPECT_EQ(tank->GetMarkerFlags(), 0);
    EXPECT_EQ(tank->GetGravity(), 0.1f);
    EXPECT_EQ(plane->GetHitPoints(), 150);
    EXPECT_EQ(plane->GetDefence(), 100.0f);
    EXPECT_EQ(plane->GetBulletManager(), nullptr);
}

TEST_F(EnemyTest, ARandomHeadingIsAWholeDegreeRepeatedForTheSameSeed) {
    float headings[2];
    for (float& heading : headings) {
        Enemies().Clear();
        // Seeding directly before the line makes both rounds start from the same point of the
        // random sequence. A random draw added between the two calls would shift the heading, but
        // equally in both rounds.
        plat::SeedRandom(11);
        Enemies().AddFromCsvLine("tank,120,-300,random,wait");
        ASSERT_EQ(Enemies().GetSpawnList().size(), 1u);
        heading = Enemies().GetSpawnList().front()->GetRotation().y;
    }
    EXPECT_EQ(headings[0], headings[1]);
    EXPECT_EQ(headings[0], std::floor(headings[0]));
    // The range is half open: 0 is allowed and 360 is not, since it would be the same direction as
    // 0.
    EXPECT_GE(headings[0], 0.0f);
    EXPECT_LT(headings[0], 360.0f);
}

// An enemy without a state never builds its part frames itself: the list places them where the line put it, so
// that it is drawn and struck there.
TEST_F(EnemyTest, EveryKindIsPlacedWhereItStandsAtCreation) {
    for (const char* line : {"jeep,30,40,90", "tank,30,40,90", "plane,30,40,90"}) {
        SCOPED_TRACE(line);
        Enemies().Clear();
        Enemies().AddFromCsvLine(line);
        ASSERT_EQ(Enemies().GetSpawnList().size(), 1u);
        CharaBase& enemy = *Enemies().GetSpawnList().front();
        // The body matrix is read without any Update in between, so its position can come only
        // from the creation. Left unbuilt, it would not stand at x = 30 and z = 40.
        const plat::Vec3 body = enemy.GetMatrix("body")->Translation();
        EXPECT_NEAR(body.x, 30.0f, 1e-4f);
        EXPECT_NEAR(body.y, enemy.GetPosition().y, 1e-4f);
        EXPECT_NEAR(body.z, 40.0f, 1e-4f);
        // Facing 90 degrees: the forward axis along +x.
        EXPECT_NEAR(enemy.GetMatrix("body")->m[2][0], 1.0f, 1e-3f);
    }
}

TEST_F(EnemyTest, SpawnedEnemiesCountAtOnceAndJoinTheLiveListInOrderOnlyWhenMoved) {
    Enemies().AddFromCsvLine("jeep,0,0,0,wait");
    Enemies().AddFromCsvLine("tank,120,-300,random,wait");
    EXPECT_EQ(Enemies().GetEnemyNum(), 2u);
    EXPECT_TRUE(Enemies().GetLiveList().empty());
    EXPECT_TRUE(GetLiveEnemies().empty());  // not yet hit-tested or pushed against
    // A walk over the list leaves the spawned enemies where they are. They join only through
    // MoveSpawnedToLive, so an enemy added during a frame does not change the list being walked.
    Enemies().Update();
    EXPECT_TRUE(Enemies().GetLiveList().empty());

    Enemies().MoveSpawnedToLive();
    ASSERT_EQ(Enemies().GetLiveList().size(), 2u);
    EXPECT_EQ(Enemies().GetLiveList().front()->GetType(), "jeep");
    EXPECT_EQ(Enemies().GetLiveList().back()->GetType(), "tank");
    EXPECT_TRUE(Enemies().GetSpawnList().empty());
    // The addresses are compared, not the contents: bullets and collisions must see the manager's
    // own list, so that enemies added or deleted later show up there too.
    EXPECT_EQ(&GetLiveEnemies(), &Enemies().GetLiveList());
    EXPECT_EQ(Enemies().GetEnemyNum(), 2u);
}

TEST_F(EnemyTest, WrecksLeaveTheEnemyCountButStayInTheLiveList) {
    auto* tank = Add<EnemyTank>("tank,0,0,0");
    auto* plane = Add<EnemyPlane>("plane,50,0,0");
    ASSERT_TRUE(tank && plane);
    // The explosions are started directly, without a hit report, so the drop in the count comes
    // from the enemies' own state and not from the handling of a hit.
    tank->StartExplosion();
    plane->StartExplosion();
    Enemies().Update();
    EXPECT_EQ(Enemies().GetEnemyNum(), 0u);
    EXPECT_EQ(Enemies().GetLiveList().size(), 2u);
    // Two wrecks are still in the live list and one new jeep waits in the spawn list. The count of
    // 1 shows that it takes in spawned enemies and leaves out the wrecks.
    Enemies().AddFromCsvLine("jeep,0,0,0");
    EXPECT_EQ(Enemies().GetEnemyNum(), 1u);
}

// What a hit leads to for the hit points that remain. A destroyed enemy smokes as well, so the
// flags do not exclude one another.
struct HitCase {
    int hitPointsLeft;
    bool attacks, smokes, destroyed;
};

// The rows sit on both sides of each limit: 51 attacks and 50 smokes, 1 smokes and 0 destroys. -20
// stands for damage larger than what was left and must act like 0.
TEST_F(EnemyTest, AHitAttacksAbove50SmokesFrom50To1AndDestroysAt0) {
    const HitCase cases[] = {
        {55, true, false, false}, {51, true, false, false}, {50, false, true, false}, {35, false, true, false},
        {1, false, true, false},  {0, false, true, true},   {-20, false, true, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.hitPointsLeft);
        Enemies().Clear();
        Enemies().SetKillCount(3);
        Light::GetInstance().brightnessOffset = 0.1f;  // an earlier flash still fading
        auto* jeep = Add<EnemyJeep>("jeep,0,0,0,wait");
        ASSERT_NE(jeep, nullptr);
        // The hit points are set to what the bullet would have left, because the report subtracts
        // nothing itself and judges the value it finds.
        jeep->SetHitPoints(c.hitPointsLeft);
        ReportEnemyHit(*jeep);  // as a bullet reports its damage
        // Destruction is asked first, then attack. A jeep that merely smokes keeps "wait", the
        // state its line gave it.
        EXPECT_EQ(StateOf(*jeep), c.destroyed ? "explosion" : c.attacks ? "attack" : "wait");
        EXPECT_EQ(jeep->GetActionKind(),
                  c.destroyed     ? ActionKind::kExplosion
                      : c.attacks ? ActionKind::kAttack
                                  : ActionKind::kWait);
        EXPECT_EQ(jeep->GetDamageSmoke() != nullptr, c.smokes);
        EXPECT_EQ(jeep->GetDestructionState(), c.destroyed ? 1 : 0);
        EXPECT_EQ(Enemies().GetKillCount(), c.destroyed ? 4 : 3);
        // A kill replaces the fading 0.1 with the full flash and does not add to it, while a hit
        // without a kill leaves the fade alone.
        EXPECT_EQ(Light::GetInstance().brightnessOffset, c.destroyed ? EnemyManager::kKillFlash : 0.1f);
    }
}

// One enemy is placed in each of the two lists, so that both are shown to be emptied. The camera
// target is a plain pointer to the live one and would be left dangling if Clear did not reset it.
TEST_F(EnemyTest, ClearDeletesEveryEnemyAndKeepsTheKillCount) {
    Add<EnemyJeep>("jeep,0,0,0");
    Enemies().AddFromCsvLine("tank,0,0,0");
    Enemies().SetKillCount(7);
    CameraManager::GetInstance().SetTarget(Enemies().GetLiveList().front());
    Enemies().Clear();
    EXPECT_TRUE(Enemies().GetLiveList().empty());
    EXPECT_TRUE(Enemies().GetSpawnList().empty());
    EXPECT_EQ(Enemies().GetEnemyNum(), 0u);
    EXPECT_EQ(Enemies().GetKillCount(), 7);
    EXPECT_EQ(CameraManager::GetInstance().GetTarget(), nullptr);  // nothing follows a deleted enemy
}

// The device's view looking from `eye` at `at`, so that the wreck's body is in front of or behind the camera.
void LookFrom(const plat::Vec3& eye, const plat::Vec3& at) {
    // The view and projection are set on the device itself, which is where the on-screen check has
    // to find them. The near plane is 1 and the far plane 5000, so a wreck 50 units ahead is well
    // inside.
    plat::Device& device = *GraphicsManager::GetInstance().GetDevice();
    device.SetTransform(plat::TransformKind::View, plat::MatrixLookAtLH(eye, at, {0.0f, 1.0f, 0.0f}));
    device.SetTransform(plat::TransformKind::Projection,
                        plat::MatrixPerspectiveFovLH(1.0f, 16.0f / 9.0f, 1.0f, 5000.0f));
}

TEST_F(EnemyTest, AJeepWreckVanishesOnlyAfter1000FramesAndOffScreenAndIsDeletedInTheNextWalk) {
    PlayerStanding({0.0f, 0.0f, -1000.0f});  // far away, so the wreck is left to itself
    auto* jeep = Add<EnemyJeep>("jeep,0,0,0,wait");
    ASSERT_NE(jeep, nullptr);
    LookFrom({0.0f, 10.0f, -50.0f}, {0.0f, 0.0f, 0.0f});
    jeep->SetHitPoints(0);
    Enemies().OnHit(*jeep);
    // 1200 walks go past the 1000 frames a wreck has to wait. The camera looks at the origin all
    // the while, so being in view is what keeps it.
    for (int frame = 0; frame < 1200; ++frame) Enemies().Update();
    ASSERT_EQ(Enemies().GetLiveList().size(), 1u);  // in view: never removed
    // The counter stops at its limit instead of running on to 1200, so the wreck stays ready to
    // vanish on the first frame off screen.
    EXPECT_EQ(jeep->GetExplosionCounter(), EnemyJeep::kDisappearFrames);

    LookFrom({0.0f, 10.0f, -50.0f}, {0.0f, 10.0f, -100.0f});  // the camera turns away
    Enemies().Update();
    ASSERT_EQ(Enemies().GetLiveList().size(), 1u);  // its active flag went clear during this walk
    // The pointer may still be read here because this walk only cleared the flag. The next Update
    // deletes the jeep, after which `jeep` must not be touched.
    EXPECT_FALSE(jeep->GetFlags() & CharaFlag::kActive);
    Enemies().Update();
    EXPECT_TRUE(Enemies().GetLiveList().empty());
    EXPECT_EQ(Enemies().GetEnemyNum(), 0u);
}

}  // namespace
