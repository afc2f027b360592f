// The bullet-hole toy and the loading screen: when holes are made while the button is held, in which order the
// two random numbers of a hole are drawn, how old holes fade, how loud the shots are on the loading screen and
// on the title side, and the loading screen's pulse and icon cells.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/os/Random.h"
#include "scene/BulletHole.h"
#include "scene/NowLoading.h"
#include "scene/TitleParent.h"
#include "tests/scene/SceneFixture.h"

namespace {

class LoadingScreenTest : public SceneTest {
protected:
    // Holds the button for `frames` updates, then lets it go for one; returns the hold frames that made holes.
    static std::vector<int> HoldFor(BulletHole& toy, int frames) {
        std::vector<int> madeOn;
        HoldLeftButton(true);
        for (int frame = 1; frame <= frames; ++frame) {
            const std::size_t before = toy.GetHoles().size();
            toy.Update();
            if (toy.GetHoles().size() > before) madeOn.push_back(frame);
        }
        HoldLeftButton(false);
        toy.Update();
        return madeOn;
    }
    static void Click(BulletHole& toy) { HoldFor(toy, 1); }
};

TEST_F(LoadingScreenTest, HoldingTheButtonMakesAHoleOnItsFirstFrameAndEverySeventhAfter) {
    const struct {
        int frames;
        std::vector<int> madeOn;
    } cases[] = {{1, {1}}, {7, {1}}, {8, {1, 8}}, {15, {1, 8, 15}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        BulletHole toy;
        EXPECT_EQ(HoldFor(toy, c.frames), c.madeOn);
        EXPECT_EQ(toy.GetHoldCounter(), 0u) << "released";
        EXPECT_EQ(HoldFor(toy, 1), (std::vector<int>{1})) << "a new press starts over";
    }
}

TEST_F(LoadingScreenTest, AHoleSitsAtTheMouseWithItsSizeDrawnBeforeItsTurn) {
    plat::SeedRandom(7);
    const int size = plat::Random() % 101 + 120;
    const int turn = plat::Random() % 360;
    plat::SeedRandom(7);
    BulletHole toy;
    MoveMouse(321, 123);
    Click(toy);
    ASSERT_EQ(toy.GetHoles().size(), 1u);
    const BULLET_HOLE& hole = toy.GetHoles()[0];
    EXPECT_EQ(hole.x, 321);
    EXPECT_EQ(hole.y, 123);
    EXPECT_EQ(hole.size, size);
    EXPECT_EQ(hole.rotation, static_cast<float>(turn));
    EXPECT_EQ(hole.alpha, 255);
}

TEST_F(LoadingScreenTest, TheNewestTwentyHolesStayAndOlderOnesFadeOutInFiftyOneFrames) {
    BulletHole toy;
    for (int i = 0; i < 20; ++i) Click(toy);
    ASSERT_EQ(toy.GetHoles().size(), 20u);
    for (const BULLET_HOLE& hole : toy.GetHoles()) EXPECT_EQ(hole.alpha, 255);

    HoldLeftButton(true);
    toy.Update();  // the 21st: the oldest fades in the same update
    HoldLeftButton(false);
    ASSERT_EQ(toy.GetHoles().size(), 21u);
    EXPECT_EQ(toy.GetHoles()[0].alpha, 250);
    EXPECT_EQ(toy.GetHoles()[1].alpha, 255);
    for (int frame = 0; frame < 49; ++frame) toy.Update();
    ASSERT_EQ(toy.GetHoles().size(), 21u);
    EXPECT_EQ(toy.GetHoles()[0].alpha, 5);
    toy.Update();
    EXPECT_EQ(toy.GetHoles().size(), 20u) << "gone after 51 frames of fading";
}

// The loading screen's shots are 10 dB below the sound file, a tenth of its energy; the title side's are
// silent. Each is measured against a toy at the file's own volume.
TEST_F(LoadingScreenTest, ShotsAreTenDecibelsDownOnTheLoadingScreenAndSilentOnTheTitleSide) {
    BulletHole plain;
    Click(plain);
    const double full = MixEnergy();
    ASSERT_GT(full, 0.0);
    MixEnergy();  // the shot has ended

    NowLoading screen;
    HoldLeftButton(true);
    screen.Update();
    HoldLeftButton(false);
    EXPECT_EQ(screen.GetToy()->GetHoles().size(), 1u);
    EXPECT_NEAR(MixEnergy() / full, 0.1, 0.02);
    MixEnergy();

    TitleParent parent;
    parent.CreateBulletHole();
    Click(*parent.GetTitleToy());
    EXPECT_EQ(parent.GetTitleToy()->GetHoles().size(), 1u) << "the title's toy still shoots";
    EXPECT_LT(MixEnergy() / full, 1e-4) << "nothing above the mixer's dither";
}

TEST_F(LoadingScreenTest, TheCaptionPulsesBetween110And250AndTheIconShowsEachCellForFiveFrames) {
    NowLoading screen;
    const struct {
        int updates;
        int alpha;
        int iconFrame;
    } cases[] = {{1, 180, 1}, {21, 249, 21}, {39, 187, 39}, {40, 181, 0}, {60, 110, 20}};
    int done = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.updates);
        for (; done < c.updates; ++done) screen.Update();
        EXPECT_EQ(screen.GetAlpha(), c.alpha);
        EXPECT_EQ(screen.GetIconFrame(), c.iconFrame);
    }
}

}  // namespace
