// The main loop through the test seam: start-up on the offscreen window with scripted answers, then passes of
// the real loop over recording scenes, on the manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CurrentScene.h"
#include "engine/core/ApplicationState.h"
#include "engine/input/Utility.h"
#include "platform/os/Clock.h"
#include "platform/os/Cursor.h"
#include "platform/os/TestSeam.h"

namespace {

using plat::MessageBoxResult;
using Log = std::vector<std::string>;

// A top-level scene that logs its updates, draws and deletion, and runs a hook in each update; the hook's
// result (when not null) is what the update returns.
class RecordingScene : public Child {
public:
    // Keeps a reference to the caller's log, so the log has to outlive the scene.
    RecordingScene(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    // Logging here lets a test see at which point of the frame the loop deletes a replaced scene.
    ~RecordingScene() override { log_.push_back("delete " + name_); }
    SceneBase* Update(Child**) override {
        log_.push_back("update " + name_);
        // A hook that returns null means "no change": the update then returns this, and the scene
        // stays current.
        SceneBase* next = onUpdate ? onUpdate() : nullptr;
        return next ? next : this;
    }
    void Draw() override { log_.push_back("draw " + name_); }
    void Finalize() override {}

    std::function<SceneBase*()> onUpdate;

private:
    std::string name_;
    Log& log_;
};

// The game's questions share a caption, an icon and the second button as the default.
void ExpectGameQuestion(const plat::MessageBoxRequest& box, const std::string& text, plat::MessageBoxButtons buttons) {
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, "VORDANE");
    EXPECT_EQ(box.buttons, buttons);
    EXPECT_EQ(box.icon, plat::MessageBoxIcon::Question);
    EXPECT_EQ(box.defaultButton, 1);
}

// Runs the real Application with clock, keys, cursor, messages and message boxes scripted. SetUp
// leaves a started application with scene A current; a test then drives it through RunFrame or Run
// and reads the log.
class MainLoopTest : public testing::Test {
protected:
    // The seams are switched on before Initialize, because start-up itself already asks a question
    // and hides the cursor.
    void SetUp() override {
        plat::testseam::UseManualClock(true);
        plat::testseam::UseScriptedKeys(true);
        plat::testseam::UseScriptedCursor(true);
        plat::testseam::UseScriptedMessages(true);
        plat::testseam::UseScriptedMessageBoxes(true);
        // Reached when a box opens with no queued answer. It notes whether the cursor was visible
        // at that moment, then asks answerLive_, or reports Failed if the test set none. The
        // lambda captures the fixture, so TearDown has to unregister it.
        plat::testseam::OnMessageBoxProblem([this](const plat::MessageBoxRequest& request, const std::string&) {
            cursorShownInBox_.push_back(plat::IsCursorShowing());
            return answerLive_ ? answerLive_(request) : MessageBoxResult::Failed;
        });
        ApplicationState::GetInstance().Reset();
        // Start-up asks the full-screen question inside Initialize, so the answer must be waiting
        // beforehand. No keeps the window.
        plat::testseam::QueueMessageBoxAnswer(MessageBoxResult::No);
        ASSERT_TRUE(Application::GetInstance().Initialize());
        // Drops whatever start-up left in the queue, so that the pass counts of RunFrame reflect
        // just the messages a test posts.
        plat::testseam::DiscardMessages();
        // The holder's first use would make the game's title scene; these tests run over their own.
        OverrideFirstScene([] { return nullptr; });
        // The holder takes over ownership: the loop deletes the scene when another replaces it,
        // and Shutdown deletes the one still current. After either, scene_ dangles and must not be
        // used.
        scene_ = new RecordingScene("A", log_);
        *GetCurrentScene() = scene_;
    }
    // Shutdown comes first, while the seams are still scripted and log_ still exists, since the
    // deleted scene writes to the log.
    void TearDown() override {
        Application::GetInstance().Shutdown();
        plat::testseam::OnMessageBoxProblem(nullptr);
        plat::testseam::UseScriptedMessageBoxes(false);
        plat::testseam::UseScriptedMessages(false);
        plat::testseam::UseScriptedCursor(false);
        plat::testseam::UseScriptedKeys(false);
        plat::testseam::UseManualClock(false);
        ApplicationState::GetInstance().Reset();
    }
    // Runs passes until one runs a frame; returns how many passes that took.
    int RunFrame() {
        // Starts at one because the pass that runs the frame counts too. A pass that handles a
        // message returns false, so two waiting messages give 3.
        int passes = 1;
        while (!Application::GetInstance().RunPass()) ++passes;
        return passes;
    }
    void PostWheel(int delta) { plat::testseam::PostMessage({plat::MessageKind::MouseWheel, 0, 0, 0, delta}); }
    void PostClose() { plat::testseam::PostMessage({plat::MessageKind::Close}); }

    Log log_;
    RecordingScene* scene_ = nullptr;
    // One entry for each box that reached the handler; boxes answered from the queue leave none.
    std::vector<bool> cursorShownInBox_;
    std::function<MessageBoxResult(const plat::MessageBoxRequest&)> answerLive_;
};

TEST_F(MainLoopTest, StartUpAsksForFullScreenAndHidesTheCursor) {
    const auto& boxes = plat::testseam::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    ExpectGameQuestion(boxes[0], "フルスクリーンにしますか？", plat::MessageBoxButtons::YesNo);
    const ApplicationState& state = ApplicationState::GetInstance();
    EXPECT_EQ(state.GetClientWidth(), 1280);
    EXPECT_EQ(state.GetClientHeight(), 720);
    EXPECT_EQ(state.GetFramePeriod(), 16u);
    EXPECT_TRUE(Application::GetInstance().GetWindow()->IsShown());
    // The show count starts at 0 and one hide takes it to -1; the system shows the cursor only
    // while the count is 0 or more.
    EXPECT_EQ(plat::testseam::CursorShowCount(), -1);
}

// The swap happens between the update and the draw of one frame. The new scene is therefore drawn
// once before its first update, and must be drawable straight from its constructor.
TEST_F(MainLoopTest, ASceneReturnedInFrameNIsDrawnInNAndUpdatedFirstInNPlusOne) {
    auto* b = new RecordingScene("B", log_);
    scene_->onUpdate = [&] { return b; };
    RunFrame();
    EXPECT_EQ(log_, (Log{"update A", "delete A", "draw B"}));
    EXPECT_EQ(*GetCurrentScene(), b);
    log_.clear();
    RunFrame();
    EXPECT_EQ(log_, (Log{"update B", "draw B"}));
}

// Plain derives from SceneBase but not from Child, so the loop cannot make it current. A stays and
// is still drawn, and the refused object is left alone; it lives on the stack here, so a delete
// would be fatal.
TEST_F(MainLoopTest, AReturnedSceneThatIsNotTopLevelIsRefusedWithCastError) {
    struct Plain : SceneBase {};
    Plain plain;
    scene_->onUpdate = [&]() -> SceneBase* { return &plain; };
    plat::testseam::QueueMessageBoxAnswer(MessageBoxResult::Ok);
    RunFrame();
    EXPECT_EQ(log_, (Log{"update A", "draw A"}));
    EXPECT_EQ(*GetCurrentScene(), scene_);
    const auto& boxes = plat::testseam::ShownMessageBoxes();
    // Box 0 is the full-screen question from SetUp, so the error is box 1.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "cast error");
    EXPECT_EQ(boxes[1].caption, "Message");
    EXPECT_EQ(boxes[1].buttons, plat::MessageBoxButtons::Ok);
}

// Confirming sets the quit flag in the middle of the update, but Run looks at it after the frame:
// A is still drawn and the frame's sleep still happens before Run returns 0.
TEST_F(MainLoopTest, AQuitConfirmedDuringAnUpdateStillFinishesThatFrame) {
    plat::testseam::QueueMessageBoxAnswer(MessageBoxResult::Ok);
    scene_->onUpdate = [] {
        ApplicationState::GetInstance().ConfirmQuit();
        return nullptr;
    };
    const std::uint32_t sleeps = plat::testseam::SleepCount();
    EXPECT_EQ(Application::GetInstance().Run(), 0);
    EXPECT_EQ(log_, (Log{"update A", "draw A"}));
    EXPECT_EQ(plat::testseam::SleepCount(), sleeps + 1);
    EXPECT_EQ(ApplicationState::GetInstance().GetQuitFlag(), 1);
}

TEST_F(MainLoopTest, TheCloseButtonAsksTheQuitQuestionWithTheCursorShown) {
    // Answered through the handler rather than the queue, because the cursor's visibility can be
    // sampled only while the box is open.
    answerLive_ = [](const plat::MessageBoxRequest&) { return MessageBoxResult::Cancel; };
    PostClose();
    RunFrame();
    EXPECT_EQ(ApplicationState::GetInstance().GetQuitFlag(), 0);
    const auto& boxes = plat::testseam::ShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    ExpectGameQuestion(boxes[1], "終了しますか？", plat::MessageBoxButtons::OkCancel);
    // A single entry although two boxes were shown: the start-up question took its queued answer
    // and bypassed the handler. The cursor is hidden again once the box closes.
    EXPECT_EQ(cursorShownInBox_, (std::vector<bool>{true}));
    EXPECT_FALSE(plat::IsCursorShowing());

    answerLive_ = [](const plat::MessageBoxRequest&) { return MessageBoxResult::Ok; };
    PostClose();
    // The cancelled round ran a frame, whose entries would hide whether the confirmed one runs
    // any.
    log_.clear();
    EXPECT_EQ(Application::GetInstance().Run(), 0);
    EXPECT_EQ(ApplicationState::GetInstance().GetQuitFlag(), 1);
    EXPECT_TRUE(log_.empty()) << "the pass that handled the close ran no frame";
}

// A later message overwrites the delta instead of adding to it, so the first frame sees -240 and
// not -120. The second frame sees 0: a delta lasts for one frame.
TEST_F(MainLoopTest, TwoWheelMessagesInOneFrameLeaveOnlyTheLast) {
    std::vector<int> seen;
    scene_->onUpdate = [&] {
        seen.push_back(ApplicationState::GetInstance().GetWheelDelta());
        return nullptr;
    };
    PostWheel(120);
    PostWheel(-240);
    RunFrame();
    RunFrame();
    EXPECT_EQ(seen, (std::vector<int>{-240, 0}));
}

// Four wheel messages and one resize take five passes without a frame, and the sixth runs it. The
// update then sees the last wheel delta and the new width together.
TEST_F(MainLoopTest, AllWaitingMessagesAreHandledBeforeTheNextFrame) {
    for (int delta : {120, 240, 360, 480}) PostWheel(delta);
    plat::testseam::PostMessage({plat::MessageKind::Size, 0, 1920, 1017, 0});
    int seenWheel = 0, seenWidth = 0;
    scene_->onUpdate = [&] {
        seenWheel = ApplicationState::GetInstance().GetWheelDelta();
        seenWidth = ApplicationState::GetInstance().GetClientWidth();
        return nullptr;
    };
    EXPECT_EQ(RunFrame(), 6) << "one pass per message, then the frame";
    EXPECT_EQ(seenWheel, 480);
    EXPECT_EQ(seenWidth, 1920);
}

TEST_F(MainLoopTest, FramesSleepOutTheirPeriodAndASlowFrameIsNotMadeUp) {
    // Time the update pretends to take: the hook advances the manual clock by it, and the loop's
    // sleep advances the same clock by the remainder.
    std::uint32_t work = 0;
    scene_->onUpdate = [&] {
        plat::testseam::AdvanceClock(work);
        return nullptr;
    };
    const struct {
        std::uint32_t work, period;
        std::uint32_t sleeps, frameLength;
    } frames[] = {
        {0, 16, 1, 16},   // an idle frame sleeps the whole period
        {5, 16, 1, 16},   // the rest of the period
        {30, 16, 0, 30},  // a slow frame: no sleep
        {0, 16, 1, 16},   // and no catch-up after it
        {16, 16, 0, 16},  // exactly the period: no sleep
        {10, 40, 1, 40},  // the slow motion of the mission-complete screen
    };
    // The rows run in sequence on one loop, so the idle frame after the slow one proves that lost
    // time is not carried over. With work 5 and period 16 the loop sleeps once for 11, and the
    // frame lasts 16.
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << "work " << f.work << " period " << f.period);
        work = f.work;
        ApplicationState::GetInstance().SetFramePeriod(f.period);
        const std::uint32_t sleeps = plat::testseam::SleepCount(), start = plat::GetMilliseconds();
        RunFrame();
        EXPECT_EQ(plat::testseam::SleepCount() - sleeps, f.sleeps);
        EXPECT_EQ(plat::GetMilliseconds() - start, f.frameLength);
    }
}

// The cursor is mapped from the client area to the 1280 x 720 picture. At client size 1920 x 1017,
// x is 1919 * 1280 / 1920 = 1279.3 and y is 1016 * 720 / 1017 = 719.3, both cut to whole pixels. A
// size of 0 x 0 cannot be divided by, so the client position then comes through unscaled.
TEST_F(MainLoopTest, TheMouseFollowsTheStretchedPicture) {
    std::vector<plat::Point> seen;
    scene_->onUpdate = [&] {
        seen.push_back(Utility::GetInstance().GetMousePosition());
        return nullptr;
    };
    const plat::Window& window = *Application::GetInstance().GetWindow();
    plat::testseam::SetCursorPosition(window.ClientToScreen({1919, 1016}));
    plat::testseam::PostMessage({plat::MessageKind::Size, window.Id(), 1920, 1017, 0});
    RunFrame();
    plat::testseam::PostMessage({plat::MessageKind::Size, window.Id(), 0, 0, 0});
    RunFrame();
    EXPECT_EQ(seen, (std::vector<plat::Point>{{1279, 719}, {1919, 1016}}));
}

TEST_F(MainLoopTest, ShutdownDeletesTheCurrentScene) {
    Application::GetInstance().Shutdown();
    EXPECT_EQ(log_, (Log{"delete A"}));
    EXPECT_EQ(*GetCurrentScene(), nullptr);
    // Starts the application again so that TearDown has a running one to shut down; the new
    // start-up asks its question again and needs another answer.
    plat::testseam::QueueMessageBoxAnswer(MessageBoxResult::No);
    ASSERT_TRUE(Application::GetInstance().Initialize());
}

}  // namespace
