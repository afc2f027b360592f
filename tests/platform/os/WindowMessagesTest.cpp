// The window and its message queue on the offscreen video driver: events the system reports come out as the
// game's messages, one at a time, and scripted input replaces the system's under the test seam.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/os/Cursor.h"
#include "platform/os/KeyState.h"
#include "platform/os/MessageBox.h"
#include "platform/os/MessageQueue.h"
#include "platform/os/TestSeam.h"
#include "platform/os/Window.h"

namespace {

using plat::Message;
using plat::MessageKind;

// Tests the window, its message queue, keys, cursor and message boxes through the test seam. The
// window tests inject system events and then peek, checking which messages come out and in what
// order. The other tests switch a scripted source on, act, and switch it off again, since that
// setting outlives a single test. Several use a second thread to pin down what takes effect at
// once and what waits until the main thread collects events or a service closes.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = plat::Window::Create("VORDANE", 1280, 720);
        ASSERT_NE(window_, nullptr);
        // Throws away whatever creating the window queued, so that a test's first peek returns its
        // own event.
        Drain();
    }
    void TearDown() override {
        // The window goes first, so that messages caused by its destruction are drained too and do
        // not reach the next test.
        window_.reset();
        Drain();
    }
    static void Drain() {
        // Each peek removes the message it returns, and an empty result means the queue has run
        // dry.
        while (plat::PeekMessage()) {
        }
    }
    void Inject(plat::testseam::SystemEvent event) { ASSERT_TRUE(plat::testseam::InjectSystemEvent(*window_, event)); }
    static plat::testseam::SystemEvent Resized(int width, int height) {
        return {.kind = plat::testseam::SystemEventKind::Resized, .size = {width, height}};
    }
    static plat::testseam::SystemEvent Wheel(int notches, bool flipped = false) {
        return {.kind = plat::testseam::SystemEventKind::Wheel, .wheelNotches = notches, .wheelFlipped = flipped};
    }
    static constexpr plat::testseam::SystemEvent kCloseClick{.kind = plat::testseam::SystemEventKind::CloseClick};
    static constexpr plat::testseam::SystemEvent kMinimised{.kind = plat::testseam::SystemEventKind::Minimised};
    std::unique_ptr<plat::Window> window_;
};

TEST_F(WindowTest, ClientAreaHasTheAskedSizeAndStartsHidden) {
    EXPECT_EQ(window_->GetClientSize().width, 1280);
    EXPECT_EQ(window_->GetClientSize().height, 720);
    EXPECT_FALSE(window_->IsShown());
    window_->Show();
    EXPECT_TRUE(window_->IsShown());
}

TEST_F(WindowTest, ScreenAndClientConvertBothWays) {
    // Read from the window rather than assumed, as its place on the screen is not fixed by the
    // test.
    const plat::Point origin = window_->GetClientOrigin();
    EXPECT_EQ(window_->ScreenToClient({origin.x + 5, origin.y + 7}), (plat::Point{5, 7}));
    EXPECT_EQ(window_->ClientToScreen({5, 7}), (plat::Point{origin.x + 5, origin.y + 7}));
}

TEST_F(WindowTest, OneCloseClickGivesOneCloseMessage) {
    // The system reports a click on the close button of the last window as a window close and then a quit.
    Inject(kCloseClick);
    const auto first = plat::PeekMessage();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, MessageKind::Close);
    // The quit that follows the close must not surface as a second message, or one click would be
    // handled twice.
    EXPECT_FALSE(plat::PeekMessage());
}

TEST_F(WindowTest, WheelNotchesBecomeSignedDeltasOf120) {
    Inject(Wheel(1));
    Inject(Wheel(-2));
    Inject(Wheel(1, true));
    // One notch is worth 120, so -2 gives -240. The last event is one notch marked as flipped,
    // which turns +120 into -120.
    const int expected[] = {120, -240, -120};
    for (int delta : expected) {
        const auto message = plat::PeekMessage();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->kind, MessageKind::MouseWheel);
        EXPECT_EQ(message->wheelDelta, delta);
    }
    EXPECT_FALSE(plat::PeekMessage());
}

TEST_F(WindowTest, MessagesComeOutOnePerPeekInOrder) {
    Inject(Resized(1920, 1017));
    Inject(kMinimised);
    Inject(Wheel(1));
    Inject(kCloseClick);
    const auto size = plat::PeekMessage();
    ASSERT_TRUE(size);
    EXPECT_EQ(size->kind, MessageKind::Size);
    EXPECT_EQ(size->width, 1920);
    EXPECT_EQ(size->height, 1017);
    const auto minimised = plat::PeekMessage();
    ASSERT_TRUE(minimised);
    EXPECT_EQ(minimised->kind, MessageKind::Size);
    // Minimising arrives as the same kind of message as a resize, and only the zero width and
    // height tell the two apart.
    EXPECT_EQ(minimised->width, 0);
    EXPECT_EQ(minimised->height, 0);
    EXPECT_EQ(plat::PeekMessage()->kind, MessageKind::MouseWheel);
    EXPECT_EQ(plat::PeekMessage()->kind, MessageKind::Close);
    EXPECT_FALSE(plat::PeekMessage());
}

TEST_F(WindowTest, ScriptedMessagesReplaceTheSystemsInput) {
    plat::testseam::UseScriptedMessages(true);
    // Neither of these injected events may come out while scripting is on. The one message seen is
    // the posted one, told apart by its delta of -120 where three notches would give 360.
    Inject(kCloseClick);
    Inject(Wheel(3));
    plat::testseam::PostMessage(Message{MessageKind::MouseWheel, 0, 0, 0, -120});
    const auto posted = plat::PeekMessage();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->wheelDelta, -120);
    EXPECT_FALSE(plat::PeekMessage());
    plat::testseam::UseScriptedMessages(false);
}

TEST(KeyStateTest, ScriptedKeysByVirtualKeyCode) {
    plat::testseam::UseScriptedKeys(true);
    plat::testseam::SetKeyDown('W', true);
    plat::testseam::SetKeyDown(plat::key::kLeftButton, true);
    EXPECT_TRUE(plat::IsKeyDown('W'));
    // The left mouse button shares the key table under code 1, so it is read like a key.
    EXPECT_TRUE(plat::IsKeyDown(1));
    EXPECT_FALSE(plat::IsKeyDown('S'));
    // Codes just outside 0 to 255 answer as not pressed instead of reading beyond the table of
    // keys.
    EXPECT_FALSE(plat::IsKeyDown(-1));
    EXPECT_FALSE(plat::IsKeyDown(256));
    plat::testseam::SetKeyDown('W', false);
    EXPECT_FALSE(plat::IsKeyDown('W'));
    // Switching scripting on again, even while it is on, releases held keys. The left button was
    // still down until here.
    plat::testseam::UseScriptedKeys(true);
    EXPECT_FALSE(plat::IsKeyDown(1));
    plat::testseam::UseScriptedKeys(false);
}

TEST(CursorTest, ShowCountDecidesVisibility) {
    // Scripting starts the count at 0, and the cursor shows while the count is not negative. Two
    // hides take it to -2, so the first show only reaches -1 and the cursor stays hidden until the
    // second brings it back to 0.
    plat::testseam::UseScriptedCursor(true);
    EXPECT_TRUE(plat::IsCursorShowing());
    EXPECT_EQ(plat::ShowCursor(false), -1);
    EXPECT_FALSE(plat::IsCursorShowing());
    EXPECT_EQ(plat::ShowCursor(false), -2);
    EXPECT_EQ(plat::ShowCursor(true), -1);
    EXPECT_FALSE(plat::IsCursorShowing());
    EXPECT_EQ(plat::ShowCursor(true), 0);
    EXPECT_TRUE(plat::IsCursorShowing());
    plat::testseam::UseScriptedCursor(false);
}

TEST(CursorTest, PositionReadRightAfterPlacementIsThePlacedPoint) {
    for (bool scripted : {true, false}) {
        SCOPED_TRACE(scripted ? "scripted" : "system");
        plat::testseam::UseScriptedCursor(scripted);
        auto window = plat::Window::Create("VORDANE", 1280, 720);
        ASSERT_NE(window, nullptr);
        // No messages are collected between placing and reading, so the new position has to be
        // visible without waiting for the system to report it.
        plat::SetCursorPosition({640, 360});
        EXPECT_EQ(plat::GetCursorPosition(), (plat::Point{640, 360}));
        plat::SetCursorPosition({10, 20});
        EXPECT_EQ(plat::GetCursorPosition(), (plat::Point{10, 20}));
    }
    plat::testseam::UseScriptedCursor(false);
}

TEST(CursorTest, AShowCountChangedOnAnotherThreadCountsAtOnce) {
    plat::testseam::UseScriptedCursor(false);
    auto window = plat::Window::Create("VORDANE", 1280, 720);
    ASSERT_NE(window, nullptr);
    // Taken as the base because the unscripted count need not be 0 here. The hide on the other
    // thread must give one less, and the show at the end must return to it.
    const int before = plat::testseam::CursorShowCount();
    int countThere = 0;
    std::thread([&] { countThere = plat::ShowCursor(false); }).join();
    EXPECT_EQ(countThere, before - 1);
    // Lets the main thread catch up with whatever the other thread asked for. This must not change
    // the count a second time, or the final show would miss its starting value.
    while (plat::PeekMessage()) {
    }
    EXPECT_EQ(plat::ShowCursor(true), before);
}

TEST(CursorTest, APlacementFromAnotherThreadIsCarriedOutByTheMainThreadWhenItCollectsEvents) {
    for (bool scripted : {true, false}) {
        SCOPED_TRACE(scripted ? "scripted" : "system");
        plat::testseam::UseScriptedCursor(scripted);
        auto window = plat::Window::Create("VORDANE", 1280, 720);
        ASSERT_NE(window, nullptr);
        // Gives the main thread a known position that differs from the one asked for later, so an
        // early or a missing move can be told apart.
        plat::SetCursorPosition({10, 20});
        ASSERT_EQ(plat::GetCursorPosition(), (plat::Point{10, 20}));
        // The loading thread parks the cursor and reads it back, as the start of a mission does.
        plat::Point seenThere;
        std::thread([&] {
            plat::SetCursorPosition({640, 360});
            seenThere = plat::GetCursorPosition();
        }).join();
        EXPECT_EQ(seenThere, (plat::Point{640, 360})) << "the asking thread sees its placement at once";
        EXPECT_EQ(plat::GetCursorPosition(), (plat::Point{10, 20})) << "the main thread has not placed it yet";
        // Collecting events is what carries out the waiting placement. Until this loop runs, the
        // main thread still reads 10, 20.
        while (plat::PeekMessage()) {
        }
        EXPECT_EQ(plat::GetCursorPosition(), (plat::Point{640, 360}));
    }
    plat::testseam::UseScriptedCursor(false);
}

TEST(MessageBoxTest, ScriptedAnswersAreTakenInOrderAndMustFit) {
    using plat::MessageBoxButtons;
    using plat::MessageBoxResult;
    plat::testseam::UseScriptedMessageBoxes(true);
    std::vector<std::string> problems;
    // What this handler returns becomes the result of the box that had the problem, which is why
    // the two calls below give Failed. It refers to a local vector, so it is taken out again
    // before the test ends.
    plat::testseam::OnMessageBoxProblem([&](const plat::MessageBoxRequest& request, const std::string& problem) {
        problems.push_back(request.text + ": " + problem);
        return MessageBoxResult::Failed;
    });
    // Answers leave in the order queued. No goes to the first question, and Yes is then offered to
    // an OK/Cancel box that has no such button.
    plat::testseam::QueueMessageBoxAnswer(MessageBoxResult::No);
    plat::testseam::QueueMessageBoxAnswer(MessageBoxResult::Yes);
    plat::MessageBoxRequest question{
        nullptr, "フルスクリーンにしますか？", "VORDANE", MessageBoxButtons::YesNo, plat::MessageBoxIcon::Question, 1};
    EXPECT_EQ(plat::ShowMessageBox(question), MessageBoxResult::No);
    plat::MessageBoxRequest quit{
        nullptr, "終了しますか？", "VORDANE", MessageBoxButtons::OkCancel, plat::MessageBoxIcon::Question, 1};
    EXPECT_EQ(plat::ShowMessageBox(quit), MessageBoxResult::Failed);
    // The unfit Yes was used up by the call before, so this one finds the queue empty and reports
    // a different problem.
    EXPECT_EQ(plat::ShowMessageBox(quit), MessageBoxResult::Failed);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "終了しますか？: the queued answer does not fit its buttons");
    EXPECT_EQ(problems[1], "終了しますか？: no answer was queued");
    // Boxes that ended in a problem are recorded as well, so all three calls count.
    ASSERT_EQ(plat::testseam::ShownMessageBoxes().size(), 3u);
    EXPECT_EQ(plat::testseam::ShownMessageBoxes()[0].defaultButton, 1);
    plat::testseam::OnMessageBoxProblem(nullptr);
    plat::testseam::UseScriptedMessageBoxes(false);
}

}  // namespace

namespace {

TEST(MessageBoxServiceTest, ABoxFromAnotherThreadNeverOutlivesTheService) {
    auto window = plat::Window::Create("VORDANE", 1280, 720);
    ASSERT_NE(window, nullptr);
    const plat::MessageBoxRequest request{
        nullptr, "シェーダ", "VORDANE", plat::MessageBoxButtons::Ok, plat::MessageBoxIcon::Error, 0};
    // Closed: answered at once, nothing shown.
    plat::CloseMessageBoxService();
    // Starts as Ok so that Failed can only have come from the call. The thread is joined before
    // the value is read.
    plat::MessageBoxResult closedResult = plat::MessageBoxResult::Ok;
    std::thread([&] { closedResult = plat::ShowMessageBox(request); }).join();
    EXPECT_EQ(closedResult, plat::MessageBoxResult::Failed);

    // Open: the asking thread waits for the main thread; closing the service releases it.
    plat::OpenMessageBoxService();
    plat::MessageBoxResult waitingResult = plat::MessageBoxResult::Ok;
    // Atomic because the main thread reads it while the asker may be writing. The plain result
    // beside it is read only after the join.
    std::atomic<bool> returned{false};
    std::thread asker([&] {
        waitingResult = plat::ShowMessageBox(request);
        returned = true;
    });
    // Gives the asker time to reach its wait. The main thread collects no messages meanwhile, so
    // nothing can answer the box and the call must still be pending.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned);
    // Has to come before the join, because the asker is waiting on the main thread and joining
    // first would leave each waiting for the other.
    plat::CloseMessageBoxService();
    asker.join();
    EXPECT_EQ(waitingResult, plat::MessageBoxResult::Failed);
}

}  // namespace

namespace {

// Tests run on the offscreen driver, where nobody could see a box: the run ends as a failure, the box's caption
// and text on stderr, instead of waiting for an answer that never comes.
TEST(MessageBoxDeathTest, AHeadlessBoxEndsTheRunWithItsCaptionAndText) {
    const plat::MessageBoxRequest request{nullptr,
                                          "Cannot open the effect file data/Shader/ShockBlur.fx",
                                          "Effect error",
                                          plat::MessageBoxButtons::Ok,
                                          plat::MessageBoxIcon::Error,
                                          0};
    // The call runs in a child process, so ending the run there leaves this one alive to check the
    // exit code and match stderr, with the caption ahead of the text.
    EXPECT_EXIT(plat::ShowMessageBox(request), testing::ExitedWithCode(plat::kHeadlessBoxExitCode),
                "Effect error.*Cannot open the effect file data/Shader/ShockBlur.fx");
}

}  // namespace
