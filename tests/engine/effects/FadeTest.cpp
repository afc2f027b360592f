// Fades and noise overlays by their frame counts (single-precision alphas that stop just under a target take
// one more update), their end codes, and the way owners draw them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/effects/Fade.h"
#include "engine/effects/SnowNoise.h"
#include "engine/resource/ResourceManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "platform/os/Random.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace {

// Updates until the state changes from the ramping one; returns how many updates that took.
template <typename F>
int UpdatesToEnd(F& overlay, FadeState ramping, int limit = 5000) {
    for (int n = 1; n <= limit; ++n)
        if (overlay.Update() != ramping) return n;
    return -1;
}

TEST(FadeTest, FadeInsEndOnTheUpdateTheTruncatedAlphaReachesTheTarget) {
    struct Case {
        int frames, target, start, updates;
    };
    // 130/70 and 128/40 accumulate to just under the target after the nominal count.
    const Case cases[] = {{100, 255, 0, 100}, {70, 130, 0, 71}, {40, 128, 0, 41}, {1, 255, 0, 1}};
    for (const Case& c : cases) {
        FadeIn fade(c.frames, c.target, c.start);
        EXPECT_EQ(fade.GetState(), FadeState::kFadingIn);
        EXPECT_EQ(UpdatesToEnd(fade, FadeState::kFadingIn), c.updates) << c.frames << " " << c.target;
        EXPECT_EQ(fade.GetState(), FadeState::kFadedIn);
        EXPECT_EQ(fade.Update(), FadeState::kFadedIn);  // keeps its end code and its alpha
        EXPECT_EQ(fade.GetAlpha(), static_cast<float>(c.target));
    }
}

TEST(FadeTest, FadeOutsEndWhenTheAlphaIsAtOrBelowTheTarget) {
    FadeOut out(100, 0, 255);
    EXPECT_EQ(out.GetState(), FadeState::kFadingOut);
    EXPECT_EQ(UpdatesToEnd(out, FadeState::kFadingOut), 100);
    EXPECT_EQ(out.Update(), FadeState::kFadedOut);
    EXPECT_EQ(out.GetAlpha(), 0.0f);

    FadeOut none(1, 0, 0);
    EXPECT_EQ(none.Update(), FadeState::kFadedOut);
}

TEST(FadeTest, NoiseRampsEndOnTheirCounts) {
    SnowNoise_FadeIn instant(1, 255, 0);
    EXPECT_EQ(instant.Update(), FadeState::kFadedIn);
    EXPECT_EQ(instant.GetAlpha(), 255.0f);

    SnowNoise_FadeIn death(60, 255, 0);
    EXPECT_EQ(UpdatesToEnd(death, FadeState::kFadingIn), 60);

    SnowNoise_EaseIn outside;
    EXPECT_EQ(outside.Update(), FadeState::kFadingIn);
    EXPECT_NEAR(outside.GetAlpha(), 40.0f, 0.01f);                 // jumps to the start alpha
    EXPECT_EQ(UpdatesToEnd(outside, FadeState::kFadingIn), 1299);  // the 1300th update in all
}

class FadeDrawTest : public graphics_testing::GraphicsTest {
protected:
    void TearDown() override {
        ResourceManager::GetInstance().Clear();
        GraphicsTest::TearDown();
    }
};

TEST_F(FadeDrawTest, AFadeCoversTheWholeScreenWithItsAlpha) {
    FadeIn fade(2, 255, 0);
    ASSERT_NE(fade.GetTexture(), nullptr) << "data/effect/Mono_Type01.png";
    fade.Update();  // alpha 127.5: drawn as 127
    device().Clear(plat::ClearTarget, 0xFFFFFFFF, 1.0f, 0);
    DrawFade(fade);
    DrawFade(fade, 0xFF0000);  // the warning banner's red tint, over the black one
    SpriteQueue::GetInstance().Draw();
    ReadFrame();
    // White, then 127/255 black, then 127/255 red.
    const int afterBlack = 255 - 127;
    const int red = 127 + afterBlack * 128 / 255;
    const int other = afterBlack * 128 / 255;
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{640, 360}, std::pair{1277, 717}})
        EXPECT_TRUE(graphics_testing::Near(Pixel(x, y), {red, other, other, 255}, 3)) << Pixel(x, y);
}

TEST_F(FadeDrawTest, NoiseQueuesTheNoiseWindowThenTheBar) {
    plat::SeedRandom(1);
    SnowNoise_FadeIn noise(1, 255, 0);
    noise.Update();
    const std::size_t before = SpriteQueue::GetInstance().Count();
    noise.Draw();
    EXPECT_EQ(SpriteQueue::GetInstance().Count(), before + 2);
    device().Clear(plat::ClearTarget, 0xFF000000, 1.0f, 0);
    SpriteQueue::GetInstance().Draw();
    ReadFrame();
    // Full-strength static: many grey levels across the screen.
    int bright = 0, dark = 0;
    for (int x = 0; x < 1280; x += 7) {
        const int v = Pixel(x, 300).g;
        bright += v > 170 ? 1 : 0;
        dark += v < 85 ? 1 : 0;
    }
    EXPECT_GT(bright, 10);
    EXPECT_GT(dark, 10);
}

}  // namespace
