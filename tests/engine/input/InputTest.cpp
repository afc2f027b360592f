// Input's key edges, cursor visibility and the mouse mapping to back-buffer pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ApplicationState.h"
#include "engine/input/Input.h"
#include "engine/input/Utility.h"
#include "platform/os/Cursor.h"
#include "platform/os/TestSeam.h"

namespace {

// Runs Input and Utility against scripted keys and a scripted cursor, so results depend only on
// the calls a test makes. A key test sets a key's level and then queries it. GetKey judges that
// level against what it remembers from the previous query of the same key, so a query itself moves
// the state on and the number of queries matters. The last test needs no fixture, as it checks a
// plain coordinate mapping.
struct Query {
    bool down;
    int expected;
};

class ScriptedInputTest : public testing::Test {
protected:
    void SetUp() override {
        plat::testseam::UseScriptedKeys(true);
        plat::testseam::UseScriptedCursor(true);
    }
    void TearDown() override {
        plat::testseam::UseScriptedKeys(false);
        plat::testseam::UseScriptedCursor(false);
        // ApplicationState is a singleton that outlives the fixture, so it is reset here to keep
        // one test's state out of the next.
        ApplicationState::GetInstance().Reset();
    }
};

// The codes are 2 pressed, 3 held, 1 released and 0 up. Pressed needs a previous answer of up, and
// released needs a previous answer of held. So in case B, where the key rises right after 2, the
// answer is 0, and in case D, where it goes down right after 1, the answer is 3.
TEST_F(ScriptedInputTest, GetKeySequences) {
    const struct {
        const char* name;
        int key;
        std::vector<Query> queries;
    } cases[] = {
        {"press, hold, release, up", 'A', {{true, 2}, {true, 3}, {false, 1}, {false, 0}}},
        {"a tap shorter than a frame is pressed then up, never released", 'B', {{true, 2}, {false, 0}}},
        {"a second query of a held key reads held", 'C', {{true, 2}, {true, 3}, {true, 3}}},
        {"down again right after a release reads held, not pressed",
         'D',
         {{true, 2}, {true, 3}, {false, 1}, {true, 3}}},
        {"after up, a new press is pressed again", 'E', {{true, 2}, {false, 0}, {true, 2}}},
        {"never touched is up", 'F', {{false, 0}, {false, 0}}},
        {"mouse buttons have codes too", 1, {{true, 2}, {true, 3}, {false, 1}}},
    };
    // Each case has its own key code because remembered state lasts between cases: case E ends
    // with its key down, so another case on that key could not expect 2 first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.queries.size(); ++i) {
            plat::testseam::SetKeyDown(c.key, c.queries[i].down);
            EXPECT_EQ(Input::GetKey(c.key), c.queries[i].expected) << "query " << i;
        }
    }
}

TEST_F(ScriptedInputTest, AKeyHeldIntoTheNextSceneIsNotPressedThere) {
    // The play scene sees Escape pressed; the pause scene that follows queries it while it is still held.
    plat::testseam::SetKeyDown(27, true);
    EXPECT_EQ(Input::GetKey(27), Input::kPressed);
    // No scene change resets the key: further queries stay at held until the key has been seen up,
    // and only then can it read pressed again.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Input::GetKey(27), Input::kHeld);
    plat::testseam::SetKeyDown(27, false);
    EXPECT_EQ(Input::GetKey(27), Input::kReleased);
    EXPECT_EQ(Input::GetKey(27), Input::kUp);
    plat::testseam::SetKeyDown(27, true);
    EXPECT_EQ(Input::GetKey(27), Input::kPressed);
}

TEST_F(ScriptedInputTest, SystemCursorChangesTheCountOnlyToChangeVisibility) {
    const Utility& utility = Utility::GetInstance();
    utility.ShowSystemCursor();
    EXPECT_EQ(plat::testseam::CursorShowCount(), 0);
    utility.HideSystemCursor();
    EXPECT_EQ(plat::testseam::CursorShowCount(), -1);
    utility.HideSystemCursor();
    EXPECT_EQ(plat::testseam::CursorShowCount(), -1);
    // Lowers the count behind Utility's back, from -1 to -2. One show request then raises it by a
    // single step to -1, which still leaves the cursor hidden.
    plat::ShowCursor(false);
    utility.ShowSystemCursor();
    EXPECT_EQ(plat::testseam::CursorShowCount(), -1) << "raised once, not until visible";
    EXPECT_FALSE(plat::IsCursorShowing());
}

TEST(UtilityTest, ClientPixelsToBackBufferPixels) {
    // Each axis is scaled by back-buffer size over client size and the fraction dropped: 508 * 720
    // / 1017 = 359.65 gives 359. Points outside the client area are not clamped, so x = 2000 maps
    // to 1333. If either client dimension is zero, the point comes back unchanged.
    const struct {
        plat::Point client;
        int width, height;
        plat::Point expected;
    } cases[] = {
        {{1919, 1016}, 1920, 1017, {1279, 719}}, {{0, 0}, 1920, 1017, {0, 0}},
        {{960, 508}, 1920, 1017, {640, 359}},    {{1279, 719}, 1280, 720, {1279, 719}},
        {{-3, 800}, 1920, 1017, {-2, 566}},      {{2000, 1100}, 1920, 1017, {1333, 778}},
        {{100, 50}, 640, 360, {200, 100}},       {{37, 41}, 0, 0, {37, 41}},
        {{37, 41}, 1920, 0, {37, 41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.x << "," << c.client.y << " in " << c.width << "x" << c.height);
        const plat::Point mapped = Utility::ClientToBackBuffer(c.client, c.width, c.height, 1280, 720);
        EXPECT_EQ(mapped.x, c.expected.x);
        EXPECT_EQ(mapped.y, c.expected.y);
    }
}

}  // namespace
