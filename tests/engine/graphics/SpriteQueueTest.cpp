// The sprite queue by its numbers: where each kind of command lands, queue order, one draw per command, text
// with Japanese glyphs, and the device state left as the game set it.
#include <gtest/gtest.h>

#include "engine/graphics/SpriteQueue.h"
#include "platform/math/Matrix.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace graphics_testing {
namespace {

class SpriteQueueTest : public GraphicsTest {
protected:
    void DrawQueue() {
        SpriteQueue::GetInstance().Draw();
        ReadFrame();
    }
    // How many pixels about (100, 100) the text inks when drawn there alone.
    int InkOfText(const std::string& text) {
        device().Clear(plat::ClearTarget, 0xFF000000, 1.0f, 0);
        SpriteQueue::GetInstance().DrawText(0xFFFFFFFF, plat::MatrixTranslation(100, 100, 0), text);
        DrawQueue();
        int inked = 0;
        for (int y = 80; y < 160; ++y)
            for (int x = 80; x < 200; ++x) inked += IsBackground(x, y) ? 0 : 1;
        return inked;
    }
    // True when the pixels just inside the rectangle are drawn and those just outside are not.
    void ExpectCovers(int left, int top, int right, int bottom, const Rgba& colour) {
        EXPECT_TRUE(Near(Pixel(left + 2, top + 2), colour)) << Pixel(left + 2, top + 2);
        EXPECT_TRUE(Near(Pixel(right - 3, bottom - 3), colour)) << Pixel(right - 3, bottom - 3);
        EXPECT_TRUE(IsBackground(left - 3, top + 5)) << Pixel(left - 3, top + 5);
        EXPECT_TRUE(IsBackground(right + 2, bottom - 5)) << Pixel(right + 2, bottom - 5);
        EXPECT_TRUE(IsBackground(left + 5, bottom + 2)) << Pixel(left + 5, bottom + 2);
        EXPECT_TRUE(IsBackground(right - 5, top - 3)) << Pixel(right - 5, top - 3);
    }
};

TEST_F(SpriteQueueTest, StretchesTheWholeImageToTheRectangle) {
    auto image = SplitTexture(300, 200, 0xFFFF0000, 0xFFFF0000);
    SpriteQueue::GetInstance().DrawSprite(image.get(), 10, 20, 150, 100, 0xFFFFFFFF);
    DrawQueue();
    ExpectCovers(10, 20, 160, 120, {255, 0, 0, 255});
}

TEST_F(SpriteQueueTest, AtTheImagesOwnSizeEveryTexelLandsOnItsPixel) {
    auto image = SplitTexture(300, 200, 0xFFFF0000, 0xFF0000FF);
    SpriteQueue::GetInstance().DrawSprite(image.get(), 100, 100, 300, 200, 0xFFFFFFFF);
    DrawQueue();
    // The split between texel columns 149 and 150 stays sharp at pixels 249 and 250.
    EXPECT_TRUE(Near(Pixel(249, 150), {255, 0, 0, 255}, 0)) << Pixel(249, 150);
    EXPECT_TRUE(Near(Pixel(250, 150), {0, 0, 255, 255}, 0)) << Pixel(250, 150);
    EXPECT_TRUE(Near(Pixel(100, 100), {255, 0, 0, 255}, 0)) << Pixel(100, 100);
    EXPECT_TRUE(IsBackground(99, 100));
    EXPECT_TRUE(Near(Pixel(399, 299), {0, 0, 255, 255}, 0)) << Pixel(399, 299);
    EXPECT_TRUE(IsBackground(400, 299));
}

TEST_F(SpriteQueueTest, TransformedSpritesScaleThenTransformThenMove) {
    auto image = SplitTexture(300, 200, 0xFF00FF00, 0xFF00FF00);
    // Drawn 150x100, doubled by the caller's transform, then moved to (10, 20).
    SpriteQueue::GetInstance().DrawSpriteTransformed(image.get(), 10, 20, 150, 100,
                                                     plat::MatrixScaling(2.0f, 2.0f, 1.0f), 0xFFFFFFFF);
    DrawQueue();
    ExpectCovers(10, 20, 310, 220, {0, 255, 0, 255});
}

TEST_F(SpriteQueueTest, SourceRectanglesPickPartOfTheImage) {
    auto image = SplitTexture(300, 200, 0xFFFF0000, 0xFF0000FF);
    SpriteQueue::GetInstance().DrawSpriteRect(image.get(), plat::Rect{150, 0, 300, 200}, 400, 300, 100, 50, 0xFFFFFFFF);
    DrawQueue();
    ExpectCovers(400, 300, 500, 350, {0, 0, 255, 255});  // the right half, blue, no red at its left edge
    EXPECT_TRUE(Near(Pixel(401, 325), {0, 0, 255, 255}, 40)) << Pixel(401, 325);
}

TEST_F(SpriteQueueTest, LaterCommandsLieOnTopAndColoursTint) {
    auto white = SplitTexture(8, 8, 0xFFFFFFFF, 0xFFFFFFFF);
    SpriteQueue& queue = SpriteQueue::GetInstance();
    queue.DrawSprite(white.get(), 100, 100, 200, 200, 0xFFFF0000);
    queue.DrawSprite(white.get(), 200, 200, 200, 200, 0x800000FF);  // half-transparent blue over red
    DrawQueue();
    EXPECT_TRUE(Near(Pixel(150, 150), {255, 0, 0, 255})) << Pixel(150, 150);
    EXPECT_TRUE(Near(Pixel(250, 250), {127, 0, 128, 255}, 4)) << Pixel(250, 250);
    EXPECT_TRUE(Near(Pixel(350, 350), {0, 0, 128, 255}, 4)) << Pixel(350, 350);
}

TEST_F(SpriteQueueTest, EachCommandIsDrawnInItsOwnFrameOnly) {
    auto white = SplitTexture(8, 8, 0xFFFFFFFF, 0xFFFFFFFF);
    SpriteQueue& queue = SpriteQueue::GetInstance();
    queue.DrawSprite(white.get(), 0, 0, 64, 64, 0xFFFFFFFF);
    queue.DrawSprite(nullptr, 0, 0, 64, 64, 0xFFFFFFFF);  // a texture that failed to load: nothing, removed
    queue.DrawSpriteRect(white.get(), plat::Rect{1, 1, 1, 2}, 0, 100, 64, 64, 0xFFFFFFFF);  // empty source
    EXPECT_EQ(queue.Count(), 3u);
    DrawQueue();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_TRUE(Near(Pixel(30, 30), {255, 255, 255, 255}));
    EXPECT_TRUE(IsBackground(30, 130));

    device().Clear(plat::ClearTarget, 0xFF000000, 1.0f, 0);
    DrawQueue();
    EXPECT_TRUE(IsBackground(30, 30));
}

TEST_F(SpriteQueueTest, LeavesTheDeviceStateTheGameReadsBack) {
    plat::Device& d = device();
    const plat::Matrix view = plat::MatrixLookAtLH({0, 5, -10}, {0, 0, 0}, {0, 1, 0});
    d.SetTransform(plat::TransformKind::View, view);
    d.SetViewport(plat::Viewport{0, 0, 1280, 720, 0.0f, 1.0f});
    const auto before = d.GetRenderState(plat::RenderState::DestBlend);
    auto white = SplitTexture(8, 8, 0xFFFFFFFF, 0xFFFFFFFF);
    SpriteQueue::GetInstance().DrawSprite(white.get(), 0, 0, 64, 64, 0xFFFFFFFF);
    SpriteQueue::GetInstance().DrawText(0xFFFFFFFF, plat::MatrixTranslation(100, 100, 0), "VORDANE");
    SpriteQueue::GetInstance().Draw();
    EXPECT_TRUE(d.GetTransform(plat::TransformKind::View) == view);
    EXPECT_EQ(d.GetRenderState(plat::RenderState::DestBlend), before);
    EXPECT_EQ(d.GetRenderState(plat::RenderState::DepthEnable), 1u);
}

TEST_F(SpriteQueueTest, TextShowsJapaneseGlyphsNotBoxes) {
    plat::Font* font = GraphicsManager::GetInstance().GetFont();
    ASSERT_NE(font, nullptr);
    const std::string question = "終了しますか？";
    EXPECT_TRUE(font->HasGlyphs(question)) << font->FilePath();
    EXPECT_TRUE(font->HasGlyphs("VORDANE ver 1.01")) << font->FilePath();  // and the Latin texts too

    // Each character drawn alone: real glyphs have ink and differ from one another; substitute boxes would
    // all look the same.
    std::vector<std::vector<bool>> inks;
    for (const std::string ch : {"終", "了", "し", "か"}) {
        device().Clear(plat::ClearTarget, 0xFF000000, 1.0f, 0);
        SpriteQueue::GetInstance().DrawText(0xFFFFFFFF, plat::MatrixTranslation(100, 100, 0), ch);
        SpriteQueue::GetInstance().Draw();
        ReadFrame();
        std::vector<bool> ink;
        int inked = 0;
        for (int y = 95; y < 140; ++y)
            for (int x = 95; x < 140; ++x) {
                ink.push_back(Pixel(x, y).r > 128);
                inked += ink.back() ? 1 : 0;
            }
        EXPECT_GT(inked, 20) << ch;
        inks.push_back(ink);
    }
    for (std::size_t a = 0; a < inks.size(); ++a)
        for (std::size_t b = a + 1; b < inks.size(); ++b) EXPECT_NE(inks[a], inks[b]) << a << " vs " << b;

    const plat::Rect one = font->MeasureText("終了");
    const plat::Rect two = font->MeasureText("終了\n終了しますか？");
    EXPECT_EQ(two.bottom, 2 * one.bottom);  // lines break only at the text's own breaks
    EXPECT_GT(two.right, one.right);
    EXPECT_EQ(font->MeasureText("").right, 0);
}

// The mission intro types its text one byte every third frame, so a character of two or three bytes stands half
// typed for a few frames: nothing may be drawn for it then (no substitute box), and its width comes with it whole.
TEST_F(SpriteQueueTest, AHalfTypedCharacterDrawsNothingUntilItIsWhole) {
    plat::Font* font = GraphicsManager::GetInstance().GetFont();
    ASSERT_NE(font, nullptr);
    const std::string text = "Go\xC2\xA0終";  // a no-break space (2 bytes) and a kanji (3 bytes)
    const struct {
        std::size_t typed;
        std::size_t whole;  // the bytes of the whole characters among them
    } prefixes[] = {{2, 2}, {3, 2}, {4, 4}, {5, 4}, {6, 4}, {7, 7}};
    for (const auto& p : prefixes) {
        SCOPED_TRACE(p.typed);
        EXPECT_EQ(font->MeasureText(text.substr(0, p.typed)).right, font->MeasureText(text.substr(0, p.whole)).right);
    }
    for (const std::string halfTyped : {"\xC2", "\xE7\xB5"})
        EXPECT_EQ(InkOfText(halfTyped), 0) << halfTyped.size() << " bytes of a character drawn";
    EXPECT_GT(InkOfText("終"), 20) << "and the whole character is";
}

// The mission texts join their words with no-break spaces (their files' entries hold no blanks): the face must
// draw one as it draws a space.
TEST_F(SpriteQueueTest, ANoBreakSpaceIsDrawnAsASpace) {
    plat::Font* font = GraphicsManager::GetInstance().GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasGlyphs("\xC2\xA0")) << font->FilePath();
    EXPECT_EQ(font->MeasureText("Wipe\xC2\xA0out").right, font->MeasureText("Wipe out").right);
    EXPECT_EQ(InkOfText("\xC2\xA0"), 0);
}

}  // namespace
}  // namespace graphics_testing
