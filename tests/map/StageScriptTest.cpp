// The stage scripts on small stages made through the map holder, with the game's enemy list: stage 1's waves
// and completion, stage 2's waves, the held-back boss, the warning with the music fade and the boss introduction,
// its completion with wrecks in the list, and stage 3's trigger point, towers, gates, camera waits and the
// plane's release.
#include "combat/enemies/EnemyActionBase.h"
#include "combat/enemies/EnemyManager.h"
#include "combat/enemies/EnemyPlane.h"
#include "combat/enemies/EnemyTank.h"
#include "combat/hud/AlignmentManager.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerActionBase.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/CharaBase.h"
#include "engine/camera/ActionBossAppearance.h"
#include "engine/camera/ActionNormal.h"
#include "engine/camera/ActionToNowMove.h"
#include "engine/camera/ActionToTargetMove.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/SpriteQueue.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"
#include "map/MapStage01.h"
#include "map/MapStage02.h"
#include "map/MapStage03.h"
#include "platform/os/TestSeam.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The scripts act on singletons (map holder, enemy, player and camera managers, GameInfo), so the
// tests drive and read those as well as the stage object. A test writes its files, calls Load,
// steps the script with Frame and stands in for the rest of the game by hand: it kills enemies,
// moves the player and sets the camera's done flag.
class StageScriptTest : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        plat::testseam::UseScriptedMessageBoxes(true);
        Write("data/txt/mapdata/objectmeshpath.txt", "gatewing:data/map/box.x\ntower:data/map/tower\n");
        Write("data/txt/mapdata/objectcollmeshpath.txt", "gatewing:data/map/box.x\ntower:data/map/box.x\n");
        for (const char* stage : {"stage01", "stage02", "stage03"}) {
            // All three stages name the same objects.csv, so a test changes its stage's objects by
            // rewriting that one file before it calls Load.
            Write(std::string("data/txt/mapdata/") + stage + "data.txt",
                  "ground:data/map/ground.x\nobject:data/txt/mapdata/objects.csv\nboundary:dis=1000:max=0\n");
            Write(std::string("data/txt/playerdata/") + stage + ".csv", "0,-90,0,game\n");
        }
        Write("data/txt/mapdata/objects.csv", "");
        CameraManager::GetInstance().CreateCamera();
        CameraManager::GetInstance().ChangeAction(1);
        // GameInfo outlives a test. A 1 left by a completed stage would make the next test's first
        // Complete() check read the old result.
        GameInfo::GetInstance().missionComplete = 0;
        GameInfo::GetInstance().missionFailed = 0;
    }
    void TearDown() override {
        // The base TearDown comes last because it empties the resource cache, deletes the scratch
        // folder and shuts the graphics fixture down. The map, the enemies, the player and the
        // queued quads and sprites are let go while those still exist.
        MapHolder::GetInstance().ReleaseMap();
        EnemyManager::GetInstance().Clear();
        PlayerManager::GetInstance().Reset();
        CameraManager::GetInstance().CreateCamera();
        QuadBatch::GetInstance().Clear();
        SpriteQueue::GetInstance().Clear();
        GameInfo::GetInstance().missionComplete = 0;
        plat::testseam::UseScriptedMessageBoxes(false);
        MapFolderTest::TearDown();
    }

    // `rows` enemy rows of a jeep waiting at its place, 10 apart along x.
    static std::string WaitingJeeps(int rows) {
        std::string text;
        // Row 0 gets x = -50 and row 8 gets x = 30. Each row ends in a newline, so a caller can
        // append a further row, as the stage 2 tests do with the tank.
        for (int i = 0; i < rows; ++i) text += "jeep," + std::to_string(i * 10 - 50) + ",60,0,wait\n";
        return text;
    }
    // The enemy file has to be on disk before CreateMap, which fills the stage's queue and
    // releases the first enemies. Those are moved to the live list at once, so a test can count
    // them before its first Frame.
    template <typename Stage>
    Stage& Load(const char* stage, const std::string& enemyRows) {
        Write(std::string("data/txt/enemydata/") + stage + ".csv", enemyRows);
        MapHolder::GetInstance().CreateMap(stage);
        EnemyManager::GetInstance().MoveSpawnedToLive();
        auto* map = dynamic_cast<Stage*>(MapHolder::GetInstance().GetMap());
        EXPECT_NE(map, nullptr);
        return *map;
    }
    // One frame as the game world runs it: the map with its script, then the enemies join the live list.
    static void Frame() {
        // Enemies released by this update join the live list only after it returns, so the script
        // meets them there in the next frame. Frame itself steps neither the camera nor the
        // player, which is why tests set the done flag and the player's position themselves.
        MapHolder::GetInstance().GetMap()->Update();
        EnemyManager::GetInstance().MoveSpawnedToLive();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static void DestroyAllLive() {
        EnemyManager& enemies = EnemyManager::GetInstance();
        for (CharaBase* enemy : enemies.GetLiveList()) {
            // Wrecks stay in the live list, so a repeated call meets them again. Skipping them
            // keeps one enemy from being reported destroyed twice.
            if (enemy->GetDestructionState() != 0) continue;
            enemy->SetHitPoints(0);
            enemies.OnHit(*enemy);
        }
    }
    // This count includes wrecks, while Alive() leaves them out. After DestroyAllLive the first is
    // unchanged and the second is 0.
    static std::size_t LiveCount() { return EnemyManager::GetInstance().GetLiveList().size(); }
    static std::uint32_t Alive() { return EnemyManager::GetInstance().GetEnemyNum(); }
    static std::int32_t Complete() { return GameInfo::GetInstance().missionComplete; }
    template <typename Behaviour>
    static bool CameraIs() {
        return dynamic_cast<Behaviour*>(TheCamera().GetAction()) != nullptr;
    }
    static Camera& TheCamera() { return *CameraManager::GetInstance().GetCamera(); }
    static Player& ThePlayer() { return *PlayerManager::GetInstance().GetPlayer(); }
    static bool PlayerWaits() { return dynamic_cast<PlayerActionWait*>(ThePlayer().GetControlState()) != nullptr; }
    static bool PlayerPlays() { return dynamic_cast<PlayerGameAction*>(ThePlayer().GetControlState()) != nullptr; }
};

TEST_F(StageScriptTest, StageOneWithoutEnemiesIsCompleteInItsFirstFrame) {
    MapStage01& stage = Load<MapStage01>("stage01", "");
    // Loading alone does not complete the mission, even with an empty queue; the script decides it
    // in its first update.
    EXPECT_EQ(Complete(), 0);
    Frame();
    EXPECT_EQ(Complete(), 1);
    EXPECT_EQ(stage.GetStepIndex(), 0);
}

TEST_F(StageScriptTest, StageOneSendsOneEnemyAtATimeAndCompletesAfterTheFifthFalls) {
    MapStage01& stage = Load<MapStage01>("stage01", WaitingJeeps(5));
    EXPECT_EQ(Alive(), 1u) << "one at load";
    for (int wave = 1; wave <= 5; ++wave) {
        Frames(3);
        EXPECT_EQ(Alive(), 1u) << "wave " << wave;
        // The load took one of the five rows, so wave 1 sees 4 left and wave 5 sees 0. The three
        // frames before this check release nothing more, because one jeep is still alive.
        EXPECT_EQ(stage.GetEnemyLines().size(), static_cast<std::size_t>(5 - wave));
        DestroyAllLive();
        EXPECT_EQ(Alive(), 0u);
        Frame();
        EXPECT_EQ(Complete(), wave == 5 ? 1 : 0) << "wave " << wave;
    }
}

TEST_F(StageScriptTest, StageTwoKeepsThreeAliveHoldsTheLastRowAndWarnsOnTheSixtyFirstIdleFrame) {
    // Ten rows: three leave at load, three after the first kill and three after the second, which
    // uses up the jeeps. The tank is then the only row left.
    MapStage02& stage = Load<MapStage02>("stage02", WaitingJeeps(9) + "tank,0,80,180,wait\n");
    EXPECT_EQ(LiveCount(), 3u) << "three at load";
    EXPECT_EQ(stage.GetReleaseCount(), 1);
    Frames(2);
    EXPECT_EQ(LiveCount(), 3u);

    // Fewer than three alive: one more row per frame, until only the tank (the boss) is left in the queue.
    DestroyAllLive();
    Frame();
    EXPECT_EQ(Alive(), 1u);
    EXPECT_EQ(stage.GetIdleFrames(), 1) << "the frame began with no enemy alive";
    Frames(2);
    EXPECT_EQ(Alive(), 3u);
    DestroyAllLive();
    Frames(3);
    DestroyAllLive();
    Frames(5);
    EXPECT_EQ(stage.GetEnemyLines().size(), 1u) << "the boss is held back";
    DestroyAllLive();
    // Frames that began with nobody alive were already counted during the earlier waves, so the
    // remainder is worked out from the counter. With 7 counted, 53 more frames bring it to 60,
    // which must not yet raise the warning; the next frame does.
    const std::int32_t idle = stage.GetIdleFrames();
    Frames(60 - idle);
    EXPECT_EQ(stage.GetStepIndex(), 0);
    EXPECT_EQ(stage.GetWarning(), nullptr);
    Frame();
    EXPECT_EQ(stage.GetStepIndex(), 1);
    ASSERT_NE(stage.GetWarning(), nullptr);
    EXPECT_TRUE(PlayerWaits());
    ASSERT_EQ(stage.GetEnemyLines().size(), 0u);
    // New enemies join at the end of the list, behind the wrecks of the nine jeeps, so the boss is
    // its last entry.
    EXPECT_EQ(EnemyManager::GetInstance().GetLiveList().back()->GetType(), "tank") << "the boss joined";

    // The warning: the game music fades out over 100 frames, then the camera shows the boss.
    Frames(100);
    EXPECT_EQ(stage.GetMusicVolume(), -10000);
    Frames(200);
    EXPECT_EQ(stage.GetStepIndex(), 2);
    EXPECT_EQ(stage.GetWarning(), nullptr);
    EXPECT_EQ(stage.GetMusicVolume(), -10000);
    EXPECT_FALSE(PlayerManager::GetInstance().GetReticle()->IsVisible());
    EXPECT_EQ(ThePlayer().aimEnabled, 0);
    EXPECT_TRUE(CameraIs<ActionBossAppearance>());
}

TEST_F(StageScriptTest, StageTwosBossIntroductionHandsBackToThePlayerAndTheWrecksCompleteTheMission) {
    MapStage02& stage = Load<MapStage02>("stage02", WaitingJeeps(3) + "tank,0,80,180,wait\n");
    // Three at load, the fourth row held back; the three fall at once: the warning comes on the 61st frame.
    DestroyAllLive();
    Frames(61);
    ASSERT_EQ(stage.GetStepIndex(), 1);
    while (stage.GetStepIndex() == 1) Frame();
    // The loop above ends on any step other than 1, so this makes sure that it ended on the boss
    // introduction.
    ASSERT_EQ(stage.GetStepIndex(), 2);
    CharaBase* boss = EnemyManager::GetInstance().GetLiveList().back();

    Frames(3);
    EXPECT_EQ(stage.GetBossPhase(), 0) << "the camera is not done";
    // This stands for the camera finishing its move. The script clears the flag when it acts on
    // it, so each of the two phases needs it set again; a flag left at 1 would end the second
    // phase at once.
    TheCamera().SetDoneFlag(1);
    Frame();
    EXPECT_EQ(stage.GetBossPhase(), 1);
    EXPECT_TRUE(CameraIs<ActionToNowMove>());
    EXPECT_EQ(TheCamera().GetDoneFlag(), 0);
    // The marker flags and firstPerson are put in the opposite state first, so the checks below
    // show that the script itself sets the one and clears the other.
    boss->SetMarkerFlags(0);
    ThePlayer().firstPerson = 1;
    TheCamera().SetDoneFlag(1);
    Frame();
    EXPECT_EQ(stage.GetStepIndex(), 3);
    EXPECT_EQ(TheCamera().GetDoneFlag(), 0);
    EXPECT_TRUE(PlayerPlays());
    EXPECT_EQ(ThePlayer().aimEnabled, 1);
    EXPECT_EQ(ThePlayer().firstPerson, 0);
    EXPECT_TRUE(PlayerManager::GetInstance().GetReticle()->IsVisible());
    EXPECT_EQ(boss->GetMarkerFlags() & 0x01, 0x01);
    ASSERT_NE(dynamic_cast<EnemyTank*>(boss), nullptr);
    EXPECT_NE(dynamic_cast<ActionAttack*>(dynamic_cast<EnemyTank*>(boss)->GetAction()), nullptr);

    Frames(5);
    EXPECT_EQ(Complete(), 0);
    DestroyAllLive();
    Frame();
    EXPECT_EQ(EnemyManager::GetInstance().GetLiveList().back(), boss) << "wrecks stay in the list";
    // Completion has to come from the enemies still alive, since the list, full of wrecks, never
    // becomes empty here.
    EXPECT_EQ(Complete(), 1);
}

TEST_F(StageScriptTest, StageThreeWakesTheTowersOnTheGroundPlaneAndOpensTheGatesAfterTheTanks) {
    // The rows must be written before Load. The map keeps their order, so objects 0 and 1 are the
    // gate wings and object 2 is the tower.
    Write("data/txt/mapdata/objects.csv",
          "leftgate,gatewing,-5766.5,-1100,0,4,0,17.5,gate,metal\n"
          "rightgate,gatewing,-5733.5,-1100,0,4,0,17.5,gate,metal\n"
          "watchtower,tower,-5815,-1140,0,0,3.5,14,watchtower,other\n");
    MapStage03& stage = Load<MapStage03>("stage03", "jeep,-5700,-1300,0,wait\nplane,-5750,-700,180,object\n");
    EXPECT_EQ(LiveCount(), 2u) << "every row at load";
    EXPECT_TRUE(stage.GetGasTanks().empty());
    const auto& objects = stage.GetObjects();
    ASSERT_EQ(objects.size(), 3u);

    // 25 away on the ground plane, 40 above it: the towers wake.
    ThePlayer().SetPosition({MapStage03::kTriggerX + 15.0f, 40.0f, MapStage03::kTriggerZ + 20.01f});
    Frame();
    EXPECT_EQ(stage.GetStepIndex(), 0);
    ThePlayer().SetPosition({MapStage03::kTriggerX + 15.0f, 40.0f, MapStage03::kTriggerZ + 20.0f});
    Frame();
    EXPECT_EQ(stage.GetStepIndex(), 1);
    EXPECT_NE(objects[2]->flags & MapObjectFlag::kActivated, 0);
    EXPECT_EQ(objects[0]->flags & MapObjectFlag::kActivated, 0);

    // No gas tanks: the gates open on the 81st frame.
    Frames(80);
    // The frame that woke the towers is not part of the wait: 80 further frames change nothing and
    // the next one opens the gates.
    EXPECT_EQ(stage.GetStepIndex(), 1);
    Frame();
    EXPECT_EQ(stage.GetStepIndex(), 2);
    EXPECT_EQ(objects[2]->flags & MapObjectFlag::kActivated, 0) << "the towers fall silent";
    EXPECT_NE(objects[0]->flags & MapObjectFlag::kActivated, 0);
    EXPECT_NE(objects[1]->flags & MapObjectFlag::kActivated, 0);
    EXPECT_TRUE(CameraIs<ActionToTargetMove>());
    EXPECT_TRUE(PlayerWaits());
    EXPECT_FALSE(PlayerManager::GetInstance().GetReticle()->IsVisible());

    Frames(200);
    // This step ends by time alone: the test sets no done flag, and the script moves on in the
    // 201st frame.
    EXPECT_EQ(stage.GetStepIndex(), 2);
    Frame();
    EXPECT_EQ(stage.GetStepIndex(), 3);
    EXPECT_TRUE(CameraIs<ActionToNowMove>());

    // The plane is the last enemy row, so it is the last entry of the live list.
    auto* plane = dynamic_cast<EnemyPlane*>(EnemyManager::GetInstance().GetLiveList().back());
    ASSERT_NE(plane, nullptr);
    TheCamera().SetDoneFlag(1);
    Frame();
    EXPECT_EQ(stage.GetStepIndex(), 4);
    EXPECT_TRUE(CameraIs<ActionNormal>());
    EXPECT_TRUE(PlayerPlays());
    EXPECT_TRUE(PlayerManager::GetInstance().GetReticle()->IsVisible());
    EXPECT_NE(dynamic_cast<ActionFly*>(plane->GetAction()), nullptr) << "the plane takes off";

    Frames(50);
    EXPECT_EQ(stage.GetStepIndex(), 4);
    EXPECT_EQ(Complete(), 0) << "stage 3 is never complete";
}

TEST_F(StageScriptTest, StageThreesGatesWaitForEveryGasTankToBreak) {
    // The fixture's path file has no gastank entry, so this test writes its own.
    Write("data/txt/mapdata/objectmeshpath.txt", "gatewing:data/map/box.x\ngastank:data/map/box.x\n");
    Write("data/txt/mapdata/objects.csv",
          "gastank,gastank,-5600,-1180,0,0,7,9,gastank,metal\n"
          "gastank,gastank,-5600,-1215,0,0,7,9,gastank,metal\n");
    MapStage03& stage = Load<MapStage03>("stage03", "");
    ASSERT_EQ(stage.GetGasTanks().size(), 2u);
    ThePlayer().SetPosition({MapStage03::kTriggerX, 0.0f, MapStage03::kTriggerZ});
    Frame();
    ASSERT_EQ(stage.GetStepIndex(), 1);
    stage.GetGasTanks()[0]->flags |= MapObjectFlag::kBroken;
    Frames(100);
    // The wait does not start while a tank stands. Had it run from the trigger, 100 frames would
    // have been enough to open the gates; instead the full 81 frames are needed after the second
    // tank breaks.
    EXPECT_EQ(stage.GetFrameCounter(), 0) << "one tank still stands";
    stage.GetGasTanks()[1]->flags |= MapObjectFlag::kBroken;
    Frames(81);
    EXPECT_EQ(stage.GetStepIndex(), 2);
}

}  // namespace
