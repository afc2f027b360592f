// The player and its manager: damage and blasts, the damage smoke, the death and its 179-frame sequence to the
// failed mission, regeneration, and what the control states make of the keys, on a flat two-triangle ground
// with the game's jeep data.
#include "combat/player/Player.h"

#include "combat/interfaces/GameInfo.h"
#include "combat/player/PlayerActionBase.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/ActionFPS.h"
#include "engine/camera/ActionNormal.h"
#include "engine/camera/CameraManager.h"
#include "engine/effects/Spark.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/KeyState.h"
#include "platform/os/TestSeam.h"
#include "tests/combat/CombatFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/engine/graphics/MeshFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using combat_testing::TestMap;

// The managers are singletons that outlive a test, so SetUp builds a fresh player and camera and
// TearDown clears what the test left behind.
class PlayerTest : public MeshFolderTest {
protected:
    void SetUp() override {
        MeshFolderTest::SetUp();
        plat::testseam::UseScriptedKeys(true);
        plat::testseam::UseScriptedCursor(true);
        // The ground has to be in place before the start line is applied, because that line puts
        // the player on it.
        map_.ground = LoadGround();
        // The camera comes before the player's start line, which also sets the camera's yaw.
        CameraManager::GetInstance().CreateCamera();
        CameraManager::GetInstance().ChangeAction(1);
        PlayerManager& players = PlayerManager::GetInstance();
        players.CreatePlayer();
        players.ApplyCsvLine("0,0,0,game");
        // The camera can follow the player only once CreatePlayer has made one.
        CameraManager::GetInstance().SetTarget(players.GetPlayer());
        GameInfo::GetInstance().missionFailed = 0;
    }
    void TearDown() override {
        PlayerManager::GetInstance().Reset();
        CameraManager::GetInstance().CreateCamera();
        QuadBatch::GetInstance().Clear();
        ResourceManager::GetInstance().Clear();
        plat::testseam::UseScriptedKeys(false);
        plat::testseam::UseScriptedCursor(false);
        MeshFolderTest::TearDown();
    }

    Mesh* LoadGround() {
        return ResourceManager::GetInstance().GetMesh(
            Write("ground.x", xfixture::TextFile(xfixture::FlatGround(1000))));
    }

    // Looked up anew on each call, because CreatePlayer may replace the player and a reference
    // kept from before would then be stale.
    static Player& ThePlayer() { return *PlayerManager::GetInstance().GetPlayer(); }
    static Camera& TheCamera() { return *CameraManager::GetInstance().GetCamera(); }
    static void Key(int key, bool down) { plat::testseam::SetKeyDown(key, down); }
    // Runs the player manager alone; the camera manager gets no update of its own here.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) PlayerManager::GetInstance().Update();
    }
    // A key pressed for one frame and released for one, so that the next press is seen again.
    static void Tap(int key) {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
    }
    // True as soon as one of the given bits is set, not only when all of them are.
    static bool HasFlag(std::uint8_t bits) { return (ThePlayer().GetFlags() & bits) != 0; }

    TestMap map_;
};

TEST_F(PlayerTest, TheStartLineMakesThePlayerOnTheGroundInPlay) {
    PlayerManager& players = PlayerManager::GetInstance();
    // The fields are x, z, rotation and state. "random" asks for a drawn angle, and the surplus
    // fifth field is ignored.
    players.ApplyCsvLine("100,200,random,game,extra");
    const Player& player = ThePlayer();
    EXPECT_EQ(player.GetPosition().x, 100.0f);
    EXPECT_EQ(player.GetPosition().z, 200.0f);
    const float rotation = player.GetRotation().y;
    // A drawn rotation is a whole number of degrees from 0 to 359, hence the comparison with its
    // own floor.
    EXPECT_EQ(rotation, std::floor(rotation));
    EXPECT_GE(rotation, 0.0f);
    EXPECT_LT(rotation, 360.0f);
    EXPECT_EQ(TheCamera().GetYaw(), rotation) << "the camera starts behind the jeep";
    EXPECT_GT(player.GetPosition().y, 0.0f) << "put on the ground, never read from the line";
    EXPECT_NE(dynamic_cast<PlayerGameAction*>(player.GetControlState()), nullptr);
    EXPECT_EQ(player.GetActionKind(), 1);
    EXPECT_EQ(player.GetName(), "player");
    // These two values are the basis of the damage sums in the tests below: 100 points to lose,
    // and 30 taken off the power of a hit.
    EXPECT_EQ(player.GetHitPoints(), 100);
    EXPECT_EQ(player.GetDefence(), 30.0f);

    // Too few fields keep what the missing ones would set; an unknown state name changes nothing.
    players.ApplyCsvLine("5,6");
    EXPECT_EQ(player.GetPosition().x, 5.0f);
    EXPECT_EQ(player.GetRotation().y, rotation);
    players.SetAction("drive");
    EXPECT_NE(dynamic_cast<PlayerGameAction*>(player.GetControlState()), nullptr);
}

TEST_F(PlayerTest, ABadStartLineKeepsWhatItCannotReadAndNamesItsFile) {
    PlayerManager& players = PlayerManager::GetInstance();
    players.ApplyCsvLine("7,8,90,game");
    const Player& player = ThePlayer();
    logcapture::LogCapture log;
    // None of the four fields can be read, so each keeps its value from the line before (7, 8, 90,
    // game) and logs a message of its own.
    players.ApplyCsvLine("x1,?,turn,ga", "data/txt/playerdata/stage01.csv", 4);
    EXPECT_EQ(player.GetPosition().x, 7.0f);
    EXPECT_EQ(player.GetPosition().z, 8.0f);
    EXPECT_EQ(player.GetRotation().y, 90.0f);
    EXPECT_NE(dynamic_cast<PlayerGameAction*>(player.GetControlState()), nullptr);
    const auto named = log.Containing("data/txt/playerdata/stage01.csv:4: player start line: ");
    // An assertion that stops the test, since the lines below index into the list. The messages
    // come in field order: the first is about x, the last about the state.
    ASSERT_EQ(named.size(), 4u);
    EXPECT_NE(named[0].text.find("x \"x1\" is not a number"), std::string::npos) << named[0].text;
    EXPECT_NE(named[3].text.find("action \"ga\" is not title, game or wait"), std::string::npos) << named[3].text;
}

TEST_F(PlayerTest, BulletsAndBlastsTakeWholePointsDownToOneAndNothingFromTheWreck) {
    struct Case {
        const char* what;
        int before;
        float power;
        const char* tag;
        int after;
    };
    // Damage is power minus defence 30, cut to a whole number and never below 1. 25 - 30 is
    // negative and costs 1, 80 - 30 costs 50, and 40.9 - 30 = 10.9 costs 10.
    const Case bullets[] = {
        {"power 25 against defence 30 takes the minimum", 100, 25.0f, "enemy", 99},
        {"a shell of power 80", 100, 80.0f, "enemy", 50},
        {"a fraction is dropped", 100, 40.9f, "enemy", 90},
        {"the player's own bullet only sparks", 100, 500.0f, "player", 100},
    };
    PlayerManager& players = PlayerManager::GetInstance();
    for (const Case& c : bullets) {
        ThePlayer().SetHitPoints(c.before);
        // Bursts of earlier cases may still be in the list, so the count is taken before the hit
        // and compared with one more.
        const std::size_t bursts = ThePlayer().GetSpark()->GetBursts().size();
        players.OnBulletHit({0, 0, -1}, {0, 1, 0}, c.tag, c.power);
        EXPECT_EQ(ThePlayer().GetHitPoints(), c.after) << c.what;
        EXPECT_EQ(ThePlayer().GetSpark()->GetBursts().size(), bursts + 1) << c.what << ": a spark whatever follows";
    }

    // With 200 / 40 = 5 points per unit, distance 20 gives 5 x 20 - 30 = 70 and distance 34 gives
    // 5 x 6 - 30 = 0, which is raised to the minimum of 1. The radius itself still counts as
    // inside. At the centre 170 exceeds the 100 points, and the result stops at 0.
    struct Blast {
        const char* what;
        float distance;
        int after;
    };
    // A drum's blast: power 200, radius 40; 200 / 40 x (40 - d) - 30.
    const Blast blasts[] = {
        {"at the centre: the death", 0.0f, 0},       {"at 20", 20.0f, 100 - 70},
        {"from 34 out only the minimum", 34.0f, 99}, {"exactly at the radius", 40.0f, 99},
        {"beyond the radius", 40.5f, 100},
    };
    for (const Blast& b : blasts) {
        // The first case kills, so every case starts with a new player at full points.
        PlayerManager::GetInstance().CreatePlayer();
        players.ApplyCsvLine("0,0,0,game");
        // Read after the start line, which sets the height from the ground; the distance is then
        // purely along x.
        const plat::Vec3 at = ThePlayer().GetPosition();
        players.OnBlast(200.0f, 40.0f, at + plat::Vec3{b.distance, 0, 0}, {1, 0, 0});
        EXPECT_EQ(ThePlayer().GetHitPoints(), b.after) << b.what;
    }

    // A blast without a radius reaches nobody, not even at its centre (no division by zero).
    players.OnBlast(200.0f, 0.0f, ThePlayer().GetPosition(), {1, 0, 0});
    // Still 100 from the loop, whose last blast fell beyond the radius.
    EXPECT_EQ(ThePlayer().GetHitPoints(), 100);

    // A blast at the centre leaves a wreck: neither a bullet nor a blast takes more from it.
    PlayerManager::GetInstance().CreatePlayer();
    players.OnBlast(200.0f, 40.0f, ThePlayer().GetPosition(), {1, 0, 0});
    ASSERT_EQ(ThePlayer().GetDestructionState(), 1);
    players.OnBulletHit({0, 0, -1}, {0, 1, 0}, "enemy", 80.0f);
    players.OnBlast(200.0f, 40.0f, ThePlayer().GetPosition(), {1, 0, 0});
    // Had either hit counted, even the minimum of one point would show here as a negative value.
    EXPECT_EQ(ThePlayer().GetHitPoints(), 0);
}

TEST_F(PlayerTest, FiftyHitPointsStartTheSmokeAndZeroTheDeathInThirdPerson) {
    PlayerManager& players = PlayerManager::GetInstance();
    // Chosen so that the first hit stops one point above the smoke limit and the second, below the
    // defence and so worth 1, lands exactly on it.
    ThePlayer().SetHitPoints(81);
    players.OnBulletHit({0, 0, -1}, {}, "enemy", 60.0f);  // 81 -> 51
    EXPECT_EQ(ThePlayer().GetDamageSmoke(), nullptr);
    players.OnBulletHit({0, 0, -1}, {}, "enemy", 20.0f);  // 51 -> 50
    EXPECT_NE(ThePlayer().GetDamageSmoke(), nullptr);

    // Killed while in the first-person view.
    Tap(plat::key::kRightButton);
    // Without this the later check for the third-person view would pass even if the view had never
    // changed.
    ASSERT_NE(dynamic_cast<ActionFPS*>(TheCamera().GetAction()), nullptr);
    // One point left, so a hit of minimum damage is enough to kill.
    ThePlayer().SetHitPoints(1);
    players.OnBulletHit({0, 0, -1}, {}, "enemy", 20.0f);
    const Player& wreck = ThePlayer();
    EXPECT_EQ(wreck.GetDestructionState(), 1);
    EXPECT_EQ(wreck.GetHitPoints(), 0);
    EXPECT_NE(dynamic_cast<PlayerExplotionAction*>(wreck.GetControlState()), nullptr);
    EXPECT_EQ(wreck.GetActionKind(), 4);
    EXPECT_NE(players.GetDeathNoise(), nullptr);
    // The death itself does not count as an update; the counter moves with the manager's updates
    // that follow.
    EXPECT_EQ(players.GetDeathCounter(), 0u);
    EXPECT_NE(dynamic_cast<ActionNormal*>(TheCamera().GetAction()), nullptr) << "back to third person";
    // The change of view puts a new action on the camera, and that action must be given the target
    // again.
    EXPECT_EQ(TheCamera().GetAction()->GetTarget(), &wreck) << "still following the wreck";
    EXPECT_EQ(TheCamera().GetShakeFlag(), 0);
}

TEST_F(PlayerTest, EveryDeathFailsTheMissionOnThe179thUpdateAfterIt) {
    PlayerManager& players = PlayerManager::GetInstance();
    // The second round shows that the death counter starts over with a new player: a count left
    // from the first death would end the mission at another frame.
    for (int death = 1; death <= 2; ++death) {
        SCOPED_TRACE(death);
        players.Reset();
        players.CreatePlayer();
        players.ApplyCsvLine("0,0,0,game");
        // The first round leaves this at 1, which would spoil the check after 178 frames in the
        // second.
        GameInfo::GetInstance().missionFailed = 0;
        players.OnBulletHit({0, 0, -1}, {}, "enemy", 500.0f);
        ASSERT_EQ(ThePlayer().GetDestructionState(), 1);
        Frames(178);
        EXPECT_EQ(GameInfo::GetInstance().missionFailed, 0);
        Frames(1);
        EXPECT_EQ(GameInfo::GetInstance().missionFailed, 1);
        EXPECT_EQ(players.GetDeathCounter(), 179u);
    }
}

TEST_F(PlayerTest, RegenerationGivesAPointEveryThirtyFramesOfPlayUpToAHundred) {
    struct Case {
        int before;
        int after;
        bool smokes;
    };
    // Smoke ends when regeneration reaches 50, although damage down to 50 starts it. Points above
    // 100 are brought down to 100 at the same tick, as 120 shows.
    const Case cases[] = {{10, 11, true}, {49, 50, false}, {99, 100, false}, {100, 100, false}, {120, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        ThePlayer().SetHitPoints(c.before);
        // Started by hand because SetHitPoints alone is no hit; every case then begins smoking,
        // and the tick decides whether it stays.
        ThePlayer().StartDamageSmoke();
        // The counter runs on from wherever it stands; the next multiple of 30 decides.
        const std::uint32_t toNext = 30 - ThePlayer().regenerationCounter % 30;
        Frames(static_cast<int>(toNext) - 1);
        EXPECT_EQ(ThePlayer().GetHitPoints(), c.before);
        Frames(1);
        EXPECT_EQ(ThePlayer().GetHitPoints(), c.after);
        EXPECT_EQ(ThePlayer().GetDamageSmoke() != nullptr, c.smokes);
    }
}

TEST_F(PlayerTest, TheDevelopmentKeysWorkWithoutBoundsAlsoOnAWreck) {
    ThePlayer().SetHitPoints(1);
    Tap(plat::key::kDown);
    Tap(plat::key::kDown);
    // The two presses go 1, 0, -1. The keys change the number directly, without the check for
    // death that a hit makes.
    EXPECT_EQ(ThePlayer().GetHitPoints(), -1);
    EXPECT_EQ(ThePlayer().GetDestructionState(), 0) << "Down never destroys";
    Tap(plat::key::kUp);
    EXPECT_EQ(ThePlayer().GetHitPoints(), 0);

    Tap('T');
    // The first press goes from 0 to 50 and the second on to 100; the smoke has to start and stop
    // along with the points.
    EXPECT_EQ(ThePlayer().GetHitPoints(), 50);
    EXPECT_NE(ThePlayer().GetDamageSmoke(), nullptr);
    Tap('T');
    EXPECT_EQ(ThePlayer().GetHitPoints(), 100);
    EXPECT_EQ(ThePlayer().GetDamageSmoke(), nullptr);

    PlayerManager::GetInstance().OnBulletHit({0, 0, -1}, {}, "enemy", 500.0f);
    Tap(plat::key::kUp);
    // The wreck stands at 0 and gains a point from the key, although hits no longer change it.
    EXPECT_EQ(ThePlayer().GetHitPoints(), 1);
}

TEST_F(PlayerTest, PlayReadsTheThrottleTheFireButtonAndTheViewSwitch) {
    // W and S together: no thrust, but friction is off because the throttle is given.
    Key('W', true);
    Key('S', true);
    Frames(3);
    // The two thrusts cancel, so the speed stays at zero while the flag still reports that a
    // throttle key is down.
    EXPECT_EQ(ThePlayer().GetSpeed(), 0.0f);
    EXPECT_TRUE(HasFlag(CharaFlag::kThrottle));
    Key('S', false);
    Frames(10);
    // The start line set rotation 0, which faces +z, so driving forward shows in the z velocity.
    EXPECT_GT(ThePlayer().GetVelocity().z, 0.0f);
    Key('W', false);
    Frames(1);
    EXPECT_FALSE(HasFlag(CharaFlag::kThrottle));

    // The right button switches once per press, however long it is held.
    Key(plat::key::kRightButton, true);
    Frames(5);
    EXPECT_EQ(ThePlayer().firstPerson, 1);
    EXPECT_NE(dynamic_cast<ActionFPS*>(TheCamera().GetAction()), nullptr);
    // Both the new camera action and the manager must go on pointing at the player after the
    // switch.
    EXPECT_EQ(TheCamera().GetAction()->GetTarget(), &ThePlayer());
    EXPECT_EQ(CameraManager::GetInstance().GetTarget(), &ThePlayer());
    // Released for two frames: a press right after the release frame would read as held.
    Key(plat::key::kRightButton, false);
    Frames(2);
    Tap(plat::key::kRightButton);
    EXPECT_EQ(ThePlayer().firstPerson, 0);
    EXPECT_NE(dynamic_cast<ActionNormal*>(TheCamera().GetAction()), nullptr);

    // The left button fires and shakes the camera, but not while the gun is overheated.
    Key(plat::key::kLeftButton, true);
    Frames(1);
    EXPECT_TRUE(HasFlag(CharaFlag::kFiring));
    EXPECT_EQ(TheCamera().GetShakeFlag(), 1);
    ThePlayer().Flags() |= CharaFlag::kOverheated;
    // The frame before set this flag, so it is cleared by hand. The button stays down, and if the
    // flag came back the overheated gun would have fired.
    ThePlayer().Flags() &= static_cast<std::uint8_t>(~CharaFlag::kFiring);
    Frames(1);
    EXPECT_FALSE(HasFlag(CharaFlag::kFiring));
    EXPECT_EQ(TheCamera().GetShakeFlag(), 0);
    Key(plat::key::kLeftButton, false);
}

TEST_F(PlayerTest, HeldByAScriptThePlayerSteersAndCoastsButNeitherDrivesNorFires) {
    PlayerManager::GetInstance().SetAction("wait");
    EXPECT_EQ(ThePlayer().GetActionKind(), 3);
    Key('W', true);
    Key('A', true);
    Key(plat::key::kLeftButton, true);
    Frames(5);
    // Only the horizontal parts are checked; W is held for all five frames and must add nothing to
    // them.
    EXPECT_EQ(ThePlayer().GetVelocity().x, 0.0f);
    EXPECT_EQ(ThePlayer().GetVelocity().z, 0.0f);
    EXPECT_FALSE(HasFlag(CharaFlag::kThrottle));
    EXPECT_FALSE(HasFlag(CharaFlag::kFiring));
    EXPECT_EQ(TheCamera().GetShakeFlag(), 0);
    EXPECT_LT(ThePlayer().GetWheelAngle(), 0.0f) << "A still turns the wheels";
    Key('W', false);
    Key('A', false);
    Key(plat::key::kLeftButton, false);

    // Rolling when the script takes over: the jeep coasts to a stop.
    PlayerManager::GetInstance().SetAction("game");
    Key('W', true);
    Frames(30);
    Key('W', false);
    PlayerManager::GetInstance().SetAction("wait");
    const float rolling = ThePlayer().GetSpeed();
    // Makes sure the jeep is really moving, otherwise the stop below would prove nothing.
    ASSERT_GT(rolling, 0.5f);
    Frames(300);
    // Exactly zero, so the slowing has to end in a full stop and not just approach one.
    EXPECT_EQ(ThePlayer().GetSpeed(), 0.0f);
}

// A camera behaviour whose aim point the test puts.
class FixedAim : public ActionBase {
public:
    // Left empty so that no camera update moves the point away from where the test put it.
    void Update(Camera&) override {}
    void Aim(const plat::Vec3& point) { aimPoint_ = point; }
};

TEST_F(PlayerTest, TheGunFiresAtTheAimPointWithinTwentyDegreesOfTheBarrelElseAlongIt) {
    Frames(1);
    ThePlayer().aimEnabled = 0;  // the fire direction does not depend on the turret aim
    // Shared with the camera, so the test can move the aim point after handing the action over.
    auto aim = std::make_shared<FixedAim>();
    TheCamera().SetAction(aim);
    const plat::Matrix& barrel = ThePlayer().GetPartMatrix(JeepBase::kBarrelMatrix);
    const plat::Vec3 muzzle = barrel.Translation();
    // The third row of the matrix is the barrel's forward direction, and its translation serves as
    // the muzzle.
    const plat::Vec3 axis = plat::Normalize({barrel.m[2][0], barrel.m[2][1], barrel.m[2][2]});
    // A horizontal unit vector at right angles to the barrel. Leaning toward it by an angle gives
    // a direction exactly that far off the axis.
    const plat::Vec3 side = plat::Normalize(plat::Cross({0, 1, 0}, axis));
    struct Case {
        float degrees;
        bool towardAim;
    };
    // 19 and 30 degrees lie on either side of the limit; 20 itself is left out, since rounding
    // could tip it either way.
    for (const Case c : {Case{0.0f, true}, Case{10.0f, true}, Case{19.0f, true}, Case{30.0f, false}}) {
        const float radians = c.degrees * 0.017453f;
        // Ten degrees gives about 0.985 of the axis plus 0.174 of the side. Both are unit vectors
        // at right angles, so the sum has length 1 as well.
        const plat::Vec3 toAim = axis * std::cos(radians) + side * std::sin(radians);
        aim->Aim(muzzle + toAim * 100.0f);
        plat::Vec3 direction;
        ThePlayer().GetFireDir(direction);
        // Beyond the limit the shot is not turned part of the way: it follows the barrel alone.
        const plat::Vec3 expected = c.towardAim ? plat::Normalize(aim->GetAimPoint() - muzzle) : axis;
        EXPECT_NEAR(direction.x, expected.x, 1e-6f) << c.degrees;
        EXPECT_NEAR(direction.y, expected.y, 1e-6f) << c.degrees;
        EXPECT_NEAR(direction.z, expected.z, 1e-6f) << c.degrees;
    }
}

// A state that hands the player a new one in the middle of its own update, as a death can, and then looks
// whether it still exists (through flags outside itself, so that the look is safe either way).
class HandOverState : public PlayerActionBase {
public:
    HandOverState(bool& alive, bool& aliveAfterHandOver) : alive_(alive), aliveAfterHandOver_(aliveAfterHandOver) {
        alive_ = true;
    }
    // Clears the test's own variable, which is how the end of this object becomes visible from
    // outside.
    ~HandOverState() override { alive_ = false; }
    void Update(Player& player) override {
        // The references are copied to locals first. Should the hand-over destroy this object, its
        // members could no longer be read, while the locals still lead to the test's variables.
        bool& alive = alive_;
        bool& aliveAfterHandOver = aliveAfterHandOver_;
        // The player gives up its current state here, so only an owner held for the length of the
        // update keeps this object alive.
        player.SetControlState(std::make_shared<PlayerActionWait>());
        aliveAfterHandOver = alive;
    }

private:
    // Both refer to variables of the test and not to copies, so those variables must outlive the
    // state.
    bool& alive_;
    bool& aliveAfterHandOver_;
};

TEST_F(PlayerTest, AStateReplacedDuringItsOwnUpdateLivesUntilThatUpdateReturns) {
    bool alive = false, aliveAfterHandOver = false;
    // The state is passed as a temporary and the test keeps no pointer to it; one kept here would
    // hold it alive and fail the check that it is gone.
    ThePlayer().SetControlState(std::make_shared<HandOverState>(alive, aliveAfterHandOver));
    // Calls the player directly, so the state's whole life ends within this one update.
    ThePlayer().Update();
    EXPECT_TRUE(aliveAfterHandOver);
    EXPECT_FALSE(alive) << "let go once its update returned";
    EXPECT_NE(dynamic_cast<PlayerActionWait*>(ThePlayer().GetControlState()), nullptr);
}

}  // namespace
