// The scenes of a mission as they run frame by frame: the intro's timeline and typing, the order in which play
// leaves, the pause screen's Escape, panel and exit, and the two closing screens' timelines, frame periods and
// clicks. The world underneath is an empty one (no map, no player), which the scenes must run over as well.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/ActionBase.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/Light.h"
#include "map/MapHolder.h"
#include "scene/GameParent.h"
#include "scene/GameReady.h"
#include "scene/GameWorld.h"
#include "scene/MissionComplete.h"
#include "scene/MissionFailed.h"
#include "scene/MissionStart.h"
#include "scene/Pause.h"
#include "scene/Play.h"
#include "scene/TitleParent.h"
#include "scene/TitleReady.h"
#include "scene/TitleWorld.h"
#include "tests/scene/SceneFixture.h"

namespace {

// Fixture for one scene at a time: a test drives a scene's Update by hand with one GameParent, and
// checks the pointer that comes back. The scene itself means it stays; another pointer is a new
// scene, which the test then owns. Mission flags, stage key and text go in through the GameInfo
// singleton.
class MissionScenesTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        parent_ = std::make_unique<GameParent>();
        // GameInfo outlives each test, so flags left by an earlier one would send Play to a
        // closing screen. The stage key is one with a map; tests that want none overwrite it.
        GameInfo& info = GameInfo::GetInstance();
        info.missionComplete = 0;
        info.missionFailed = 0;
        info.stageKey = "stage01";
        info.missionText.clear();
    }
    void TearDown() override {
        // The parent is built after the base set-up, so it goes before the base tear-down, in
        // reverse order.
        parent_.reset();
        GameInfo::GetInstance().missionText.clear();
        SceneTest::TearDown();
    }

    // Runs `scene` until it hands over; returns the update count and keeps the next scene.
    template <typename Scene>
    int RunUntilHandOver(Scene& scene, int limit) {
        // Counts from 1 and includes the update that hands over: a scene that leaves on its first
        // call gives 1.
        for (int update = 1; update <= limit; ++update) {
            SceneBase* next = scene.Update(*parent_);
            if (next != &scene) {
                // The new scene is kept alive for the caller's type check; the one held before it
                // is deleted here.
                next_.reset(next);
                return update;
            }
        }
        // No hand-over within the limit. Since -1 matches no expected count, a scene that never
        // ends fails the test instead of hanging it.
        return -1;
    }

    // One update with the button down. The release comes after that update, so the scene can
    // notice it only in a later one; a fresh second click may therefore need plain updates in
    // between. The caller must take ownership of a returned scene that is not the one clicked.
    template <typename Scene>
    SceneBase* Click(Scene& scene) {
        HoldLeftButton(true);
        SceneBase* next = scene.Update(*parent_);
        HoldLeftButton(false);
        return next;
    }

    // Sets the key's state until the next call; a scene notices the change only when it next
    // updates.
    static void PressEscape(bool down) { plat::testseam::SetKeyDown(plat::key::kEscape, down); }

    std::unique_ptr<GameParent> parent_;
    // Owns the scene handed over last. A scene that is a local of the test must not be put here,
    // as it would be deleted twice.
    std::unique_ptr<SceneBase> next_;
};

// The pulse counter starts on the 64th update, so pulse = update - 63. The three texts (empty, 23
// bytes with two-byte characters, and 4 bytes that are not ASCII throughout) must share one
// timeline. At one byte per three counts, the 23 bytes are typed by pulse 69, well before the end
// at 157.
TEST_F(MissionScenesTest, TheIntroSlidesInThenTypesEveryThirdUpdateAndHandsOverOnIts220thUpdate) {
    for (const std::string& text :
         {std::string(), std::string("Wipe\xC2\xA0out\xC2\xA0the\xC2\xA0raiders"), std::string("AB\x96\xB3", 4)}) {
        SCOPED_TRACE(text);
        GameInfo::GetInstance().missionText = text;
        MissionStart intro;
        for (int update = 1; update <= 63; ++update) ASSERT_EQ(intro.Update(*parent_), &intro);
        EXPECT_EQ(intro.GetStripOffset(), 20);
        EXPECT_EQ(intro.GetPulseCounter(), 0);
        EXPECT_EQ(intro.GetBandGrowth(), 0);
        EXPECT_EQ(intro.GetTypedLength(), 0);
        intro.Update(*parent_);  // the 64th: the strip is in and the pulse starts
        EXPECT_EQ(intro.GetStripOffset(), 0);
        EXPECT_EQ(intro.GetPulseCounter(), 1);
        EXPECT_EQ(intro.GetBannerAlpha(), 5);
        intro.Update(*parent_);
        EXPECT_EQ(intro.GetTypedLength(), 0);
        intro.Update(*parent_);  // the third count types the first byte
        EXPECT_EQ(intro.GetTypedLength(), text.empty() ? 0 : 1);
        // The band keeps its alpha until the banner peaks at 250 (pulse 69), then follows it down.
        while (intro.GetPulseCounter() < 68) intro.Update(*parent_);
        EXPECT_EQ(intro.GetBandAlpha(), 255);
        intro.Update(*parent_);
        EXPECT_EQ(intro.GetBandAlpha(), 250);
        EXPECT_EQ(intro.GetBannerAlpha(), 250);
        const int rest = RunUntilHandOver(intro, 200);
        // 63 updates of sliding and 69 up to the banner's peak leave 88, which take the pulse from
        // 69 to 157.
        EXPECT_EQ(63 + 69 + rest, 220);
        EXPECT_NE(dynamic_cast<Play*>(next_.get()), nullptr);
        EXPECT_EQ(intro.GetPulseCounter(), 157);
        EXPECT_EQ(intro.GetBannerAlpha(), 0);
        EXPECT_EQ(intro.GetTypedText(), text) << "typed byte by byte, a double-byte character in two steps";
        intro.Draw(*parent_);
    }
}

// The flags overlap on purpose: each row sets the winning condition together with those that rank
// below it, so a changed order of checks shows up as the wrong scene.
TEST_F(MissionScenesTest, PlayLeavesForPauseFirstThenCompleteThenFailedAndNotUpdatingTheWorldAsItLeaves) {
    const struct {
        bool escape, complete, failed;
        const char* next;
    } cases[] = {
        {false, false, false, "Play"},
        {true, true, true, "Pause"},
        {false, true, true, "MissionComplete"},
        {false, false, true, "MissionFailed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        GameInfo& info = GameInfo::GetInstance();
        info.missionComplete = c.complete;
        info.missionFailed = c.failed;
        // Set afresh for each case, as a marker: if the value is still 0.2 after the update, the
        // world did not run.
        Light::GetInstance().brightnessOffset = 0.2f;
        Play play;
        PressEscape(c.escape);
        SceneBase* next = play.Update(*parent_);
        // Key state is shared by the cases, so Escape is let go and settled before the next Play
        // is made.
        PressEscape(false);
        SettleKeys();
        const bool stayed = next == &play;
        // When play stays, next points to the local variable, which must not be deleted. Otherwise
        // next_ owns the scene through the casts below, until the end of the pass.
        if (!stayed) next_.reset(next);
        EXPECT_EQ(stayed, std::string(c.next) == "Play");
        EXPECT_EQ(dynamic_cast<Pause*>(next) != nullptr, std::string(c.next) == "Pause");
        EXPECT_EQ(dynamic_cast<MissionComplete*>(next) != nullptr, std::string(c.next) == "MissionComplete");
        EXPECT_EQ(dynamic_cast<MissionFailed*>(next) != nullptr, std::string(c.next) == "MissionFailed");
        // Only a world update lowers the flash of a kill.
        EXPECT_EQ(Light::GetInstance().brightnessOffset < 0.2f, stayed);
        next_.reset();
    }
    // Both values live in singletons. The MissionComplete made above switches to the slow frame
    // period, so the period is put back along with the brightness.
    Light::GetInstance().brightnessOffset = 0.0f;
    ApplicationState::GetInstance().SetFramePeriod(16);
}

TEST_F(MissionScenesTest, TheEscapeThatOpenedThePauseReadsHeldThereAndASecondPressAsksToQuit) {
    Play play;
    PressEscape(true);
    SceneBase* pause = play.Update(*parent_);
    // The pause is on the heap and belongs to next_; the reference below only borrows it.
    next_.reset(pause);
    ASSERT_NE(dynamic_cast<Pause*>(pause), nullptr);
    auto& paused = static_cast<Pause&>(*pause);
    EXPECT_EQ(paused.Update(*parent_), pause);
    EXPECT_TRUE(ShownMessages().empty());
    // Two updates are needed before the key can count as newly pressed: the first sees it
    // released, the second sees it up.
    PressEscape(false);
    paused.Update(*parent_);  // released
    paused.Update(*parent_);  // up
    // The answer is queued before the press because the question is asked and answered inside that
    // one update. Cancel leaves the quit flag at 0.
    plat::testseam::QueueMessageBoxAnswer(plat::MessageBoxResult::Cancel);
    PressEscape(true);
    EXPECT_EQ(paused.Update(*parent_), pause) << "the quit question does not resume";
    PressEscape(false);
    EXPECT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ApplicationState::GetInstance().GetQuitFlag(), 0);
}

// The click's own frame counts as the first of the twelve: the zoom reads 320 there and -10 eleven
// updates later, 330 in all or 30 a frame on average.
TEST_F(MissionScenesTest, ThePausePanelZoomsForTwelveFramesBeforeYesAndNoAnswerAndNoClosesIt) {
    Pause pause;
    EXPECT_FLOAT_EQ(pause.GetDimOverlay()->GetAlpha(), 128.0f);
    MoveMouse(640, 500);  // the title button
    EXPECT_EQ(Click(pause), &pause);
    EXPECT_TRUE(pause.IsPanelOpen());
    EXPECT_EQ(pause.GetTitleHover(), 255);
    EXPECT_EQ(pause.GetZoom(), 320) << "the zoom starts in the frame of the click";
    MoveMouse(700, 470);  // No
    // Ten clicks, frames 2 to 11; the plain update after the loop is the twelfth frame, in which
    // the question appears.
    for (int frame = 2; frame <= 11; ++frame) {
        EXPECT_EQ(Click(pause), &pause);
        EXPECT_TRUE(pause.IsPanelOpen()) << "No does not answer while the panel zooms";
        EXPECT_FALSE(pause.IsQuestionShown());
    }
    pause.Update(*parent_);
    EXPECT_EQ(pause.GetZoom(), -10);
    EXPECT_TRUE(pause.IsQuestionShown());
    pause.Draw(*parent_);
    // The button is read only over a live button: the press of the title button reads as held until the
    // release has been seen over No.
    EXPECT_EQ(Click(pause), &pause);
    EXPECT_TRUE(pause.IsPanelOpen());
    // These two updates over No see the button released and then up, so the next click is a new
    // press.
    pause.Update(*parent_);
    pause.Update(*parent_);
    EXPECT_EQ(pause.GetNoHover(), 255);
    EXPECT_EQ(Click(pause), &pause);
    EXPECT_FALSE(pause.IsPanelOpen());
    // Closing also puts the zoom back to its closed value.
    EXPECT_EQ(pause.GetZoom(), Pause::kPanelClosedZoom);
    MoveMouse(640, 350);  // resume
    // The press that answered No has to be seen released and up again, this time over resume.
    pause.Update(*parent_);
    pause.Update(*parent_);
    SceneBase* next = Click(pause);
    next_.reset(next);
    EXPECT_NE(dynamic_cast<Play*>(next), nullptr);
}

TEST_F(MissionScenesTest, YesFadesToBlackForAHundredFramesWithYesStillRedThenHandsATitleParentUp) {
    Pause pause;
    MoveMouse(640, 500);
    Click(pause);
    MoveMouse(400, 470);  // Yes
    // Eleven of these updates finish the zoom that the click began; the other two see the button
    // released and up over Yes, so the click below is fresh.
    for (int frame = 0; frame < 13; ++frame) pause.Update(*parent_);
    Click(pause);
    ASSERT_TRUE(pause.IsLeaving());
    MoveMouse(640, 350);  // over resume: nothing reacts while the screen fades
    // 99 updates that must stay; the one after the loop is the hundredth and hands over.
    for (int frame = 1; frame < 100; ++frame) {
        ASSERT_EQ(Click(pause), &pause) << frame;
        EXPECT_EQ(pause.GetYesHover(), 255);
        EXPECT_EQ(pause.GetResumeHover(), 0);
    }
    SceneBase* next = pause.Update(*parent_);
    next_.reset(next);
    EXPECT_NE(dynamic_cast<TitleParent*>(next), nullptr);
}

TEST_F(MissionScenesTest, APauseForAStageWithoutAPictureStillWorks) {
    GameInfo::GetInstance().stageKey = "stage09";
    Pause pause;
    pause.Draw(*parent_);
    MoveMouse(640, 350);
    // A single click is enough here, as this pause has no earlier press to wait out.
    SceneBase* next = Click(pause);
    next_.reset(next);
    EXPECT_NE(dynamic_cast<Play*>(next), nullptr);
}

// The frame counter equals the number of updates. The slow period is set by the constructor and
// ends on the 80th update, the veil is white on the 89th, and the banner starts to zoom in on the
// 190th.
TEST_F(MissionScenesTest, MissionCompleteRunsSlowFor79UpdatesThenFlashesSettlesAndTakesClicksFromThe190th) {
    ApplicationState& app = ApplicationState::GetInstance();
    MissionComplete complete;
    EXPECT_EQ(app.GetFramePeriod(), MissionComplete::kSlowFramePeriod);
    MoveMouse(640, 360);
    for (int update = 1; update <= 79; ++update) ASSERT_EQ(Click(complete), &complete);
    EXPECT_EQ(app.GetFramePeriod(), MissionComplete::kSlowFramePeriod);
    EXPECT_FLOAT_EQ(complete.GetVeil()->GetAlpha(), 0.0f) << "the screen stays clear during the slow motion";
    complete.Update(*parent_);
    EXPECT_EQ(app.GetFramePeriod(), MissionComplete::kNormalFramePeriod);
    while (complete.GetFrameCounter() < 89) complete.Update(*parent_);
    EXPECT_EQ(complete.GetVeil()->GetState(), FadeState::kFadedIn) << "white on the 89th update";
    while (complete.GetFrameCounter() < 189) ASSERT_EQ(Click(complete), &complete);
    EXPECT_EQ(complete.GetVeil()->GetState(), FadeState::kFadedOut);
    EXPECT_FLOAT_EQ(complete.GetVeil()->GetAlpha(), 100.0f);
    EXPECT_EQ(complete.GetVeilGrey(), 57);
    EXPECT_EQ(complete.GetZoom(), 1000);
    EXPECT_EQ(complete.GetExitFade(), nullptr) << "clicks before the banner do nothing";
    complete.Update(*parent_);
    EXPECT_EQ(complete.GetZoom(), 900);
    EXPECT_EQ(complete.GetBannerAlpha(), 4);
    Click(complete);
    ASSERT_NE(complete.GetExitFade(), nullptr);
    for (int frame = 0; frame < 40; ++frame) complete.Update(*parent_);
    Click(complete);
    EXPECT_LT(complete.GetExitFade()->GetAlpha(), 10.0f) << "a later click starts the fade again";
    // The hand-over comes 79 updates after the later click. Had the fade not started again, only
    // 38 would be left, as 41 had run since the first click.
    EXPECT_EQ(RunUntilHandOver(complete, 200), 79);
    EXPECT_NE(dynamic_cast<TitleParent*>(next_.get()), nullptr);
    EXPECT_EQ(app.GetFramePeriod(), MissionComplete::kNormalFramePeriod);
    complete.Draw(*parent_);
}

// The caption starts only when the gap is below 1: still 0 after update 71, it reaches 210 in the
// next 105, two steps of alpha per update.
TEST_F(MissionScenesTest, MissionFailedClosesItsBarsIn71UpdatesRaisesTheCaptionAndLeavesEightyFramesAfterAClick) {
    MissionFailed failed;
    for (int update = 1; update <= 70; ++update) failed.Update(*parent_);
    EXPECT_GE(failed.GetGap(), 1.0f);
    failed.Update(*parent_);
    EXPECT_LT(failed.GetGap(), 1.0f);
    EXPECT_EQ(failed.GetCaptionAlpha(), 0);
    for (int update = 1; update <= 105; ++update) failed.Update(*parent_);
    EXPECT_EQ(failed.GetCaptionAlpha(), 210);
    EXPECT_FLOAT_EQ(failed.GetDarkVeil()->GetAlpha(), 130.0f);
    failed.Draw(*parent_);
    EXPECT_EQ(Click(failed), &failed);
    ASSERT_NE(failed.GetExitFade(), nullptr);
    // 79 updates here and one after the loop make the eighty; the update of the click itself is
    // not counted.
    for (int frame = 1; frame < 80; ++frame) {
        ASSERT_EQ(Click(failed), &failed) << "a click during the exit fade does nothing";
    }
    SceneBase* next = failed.Update(*parent_);
    next_.reset(next);
    EXPECT_NE(dynamic_cast<TitleParent*>(next), nullptr);
}

// The click falls in the first update, some seventy before the bars meet, and the exit still takes
// the same 80 updates.
TEST_F(MissionScenesTest, AClickOnTheFailedScreenLeavesAtOnceEvenBeforeTheBarsAreIn) {
    MissionFailed failed;
    Click(failed);
    EXPECT_EQ(RunUntilHandOver(failed, 100), 80);
    EXPECT_NE(dynamic_cast<TitleParent*>(next_.get()), nullptr);
}

// A stage key the map holder has no map for leaves the world without a map and a player: it still loads,
// updates and draws.
TEST_F(MissionScenesTest, AWorldWithoutMapOrPlayerLoadsUpdatesAndDraws) {
    GameInfo::GetInstance().stageKey = "stage09";
    GameWorld& world = GameWorld::GetInstance();
    world.Load();
    EXPECT_EQ(MapHolder::GetInstance().GetMap(), nullptr);
    EXPECT_EQ(PlayerManager::GetInstance().GetPlayer(), nullptr);
    world.Update();
    world.Draw();
    world.Release();
}

// The camera follows the loaded player until the player manager lets it go, which forgets it first.
TEST_F(MissionScenesTest, TheLoadedPlayerIsTheCamerasTargetUntilThePlayerManagerResets) {
    // The set-up's stage01 has a map, so this load makes a player, unlike the test above.
    GameWorld& world = GameWorld::GetInstance();
    world.Load();
    Player* player = PlayerManager::GetInstance().GetPlayer();
    ASSERT_NE(player, nullptr);
    CameraManager& cameras = CameraManager::GetInstance();
    ASSERT_NE(cameras.GetCamera(), nullptr);
    ASSERT_NE(cameras.GetCamera()->GetAction(), nullptr);
    // The target is held in two places, the manager and the camera's action. Both have to be
    // cleared on Reset, or one would keep pointing at a player that is gone.
    EXPECT_EQ(cameras.GetTarget(), player);
    EXPECT_EQ(cameras.GetCamera()->GetAction()->GetTarget(), player);
    PlayerManager::GetInstance().Reset();
    EXPECT_EQ(cameras.GetTarget(), nullptr);
    EXPECT_EQ(cameras.GetCamera()->GetAction()->GetTarget(), nullptr);
    // The world must also run on with a camera that has lost its target. The local player pointer
    // is not used after the Reset.
    world.Update();
    world.Draw();
    world.Release();
}

}  // namespace
