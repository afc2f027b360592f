// The effect images meet what the game's drawing code assumes of them: sheet layouts, margins, plain white.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "MediaSupport.h"

namespace {

using media_test::LoadedImage;
using media_test::LoadImage;

// Side of one animation frame in texels, shared by the explosion and smoke sheets.
constexpr int kCell = 128;
// Width of the band inside each cell edge that must stay clear in both sheets.
constexpr int kMargin = 4;

// A cell counts as filled as soon as one texel has an alpha above 0. The end coordinates are
// exclusive, so neighbouring cells share no texels.
bool CellHasContent(const LoadedImage& sheet, int column, int row) {
    return sheet.MaxAlpha(column * kCell, row * kCell, (column + 1) * kCell, (row + 1) * kCell) > 0;
}

// Largest alpha in the margin band of a cell: what filtering would bleed into the neighbouring frame.
uint8_t CellMarginAlpha(const LoadedImage& sheet, int column, int row) {
    // The band is read as four strips: top, bottom, left and right. They overlap in the corners,
    // which does no harm to a maximum.
    const int x0 = column * kCell, y0 = row * kCell, x1 = x0 + kCell, y1 = y0 + kCell;
    uint8_t most = sheet.MaxAlpha(x0, y0, x1, y0 + kMargin);
    most = std::max(most, sheet.MaxAlpha(x0, y1 - kMargin, x1, y1));
    most = std::max(most, sheet.MaxAlpha(x0, y0, x0 + kMargin, y1));
    return std::max(most, sheet.MaxAlpha(x1 - kMargin, y0, x1, y1));
}

// Frames run left to right, then down: frame 10 is column 2, row 1.
TEST(MediaEffectImages, ExplosionSheetPlaysSixtyFourCellsRowByRowAndEndsClear) {
    const LoadedImage sheet = LoadImage("data/effect/Explotion.png");
    // The size checks are fatal because the cell lookups below assume a full 8 x 8 grid.
    ASSERT_FALSE(sheet.rgba.empty());
    ASSERT_EQ(sheet.width, 8 * kCell);
    ASSERT_EQ(sheet.height, 8 * kCell);
    for (int frame = 0; frame < 64; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(CellMarginAlpha(sheet, frame % 8, frame / 8), 0);
        // The last four frames may already be empty, as the fireball has faded by then. Their
        // margins are still checked.
        if (frame < 60) {
            EXPECT_TRUE(CellHasContent(sheet, frame % 8, frame / 8));
        }
    }
    // The fireball starts opaque and has thinned out by its last frame.
    EXPECT_EQ(sheet.MaxAlpha(0, 0, kCell, kCell), 255);
    // Frame 63 sits in column 7, row 7. An alpha below 8 of 255 is as good as invisible, so the
    // animation ends without a visible jump.
    EXPECT_LT(sheet.MaxAlpha(7 * kCell, 7 * kCell, 8 * kCell, 8 * kCell), 8);
}

// Dividing by 6 but wrapping at 8 scatters the frames: frame 13 is column 5, row 2, and row 1
// holds frames 6 to 11 in columns 6, 7, 0, 1, 2, 3. Six consecutive frames never share a column,
// so the 36 frames fill 36 different cells and 12 of the 48 stay unused.
TEST(MediaEffectImages, DamageSmokeFramesSitInTheCellsTheGameReads) {
    const LoadedImage sheet = LoadImage("data/effect/DamageSmoke.png");
    ASSERT_FALSE(sheet.rgba.empty());
    ASSERT_EQ(sheet.width, 8 * kCell);
    ASSERT_EQ(sheet.height, 6 * kCell);
    bool visited[6][8] = {};
    // The game shows frame k at column k % 8, row k / 6 (not row by row).
    for (int frame = 0; frame < 36; ++frame) visited[frame / 6][frame % 8] = true;
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 8; ++column) {
            SCOPED_TRACE(::testing::Message() << "column " << column << " row " << row);
            // The comparison works both ways: a cell the game reads must have content, and an
            // unused one must be fully clear. A sheet laid out row by row would fail here.
            EXPECT_EQ(CellHasContent(sheet, column, row), visited[row][column]);
            EXPECT_EQ(CellMarginAlpha(sheet, column, row), 0);
        }
    // Frame 0 (column 0, row 0) is dense and dark; frame 35 (column 3, row 5) thin.
    EXPECT_GT(sheet.MaxAlpha(0, 0, kCell, kCell), 240);
    // Together with the check above, this pins the direction of the fade, from an alpha over 240
    // down to under 80.
    EXPECT_LT(sheet.MaxAlpha(3 * kCell, 5 * kCell, 4 * kCell, 6 * kCell), 80);
}

TEST(MediaEffectImages, PlainWhiteIsUniformOpaqueWhite) {
    const LoadedImage image = LoadImage("data/effect/Mono_Type01.png");
    // The fatal size checks also keep the texel reads below inside the image.
    ASSERT_EQ(image.width, 8);
    ASSERT_EQ(image.height, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(image.Texel(x, y)[c], 255) << x << "," << y << " channel " << c;
}

// One sprite file, relative to the working directory, with the exact size in texels it must have.
struct SpriteCase {
    const char* path;
    int width;
    int height;
    // GoogleTest finds this by argument-dependent lookup and prints the path in failure messages
    // instead of the raw bytes of the struct.
    friend void PrintTo(const SpriteCase& sprite, std::ostream* out) { *out << sprite.path; }
};

// The file stem becomes the test's name suffix, so stems must be unique within one instantiation
// and hold just letters, digits and underscores, as GoogleTest requires.
std::string SpriteTestName(const ::testing::TestParamInfo<SpriteCase>& info) {
    return media_test::FileStem(info.param.path);
}

class MediaSprite : public ::testing::TestWithParam<SpriteCase> {};

// Sprites keep a clear 2-texel border so clamping or wrapping makes no difference to how they look.
TEST_P(MediaSprite, HasItsSizeAndAClearBorder) {
    const SpriteCase& sprite = GetParam();
    const LoadedImage image = LoadImage(sprite.path);
    ASSERT_FALSE(image.rgba.empty()) << sprite.path;
    EXPECT_EQ(image.width, sprite.width);
    EXPECT_EQ(image.height, sprite.height);
    const int w = image.width, h = image.height;
    // Four strips, 2 texels deep, cover the top, bottom, left and right edges.
    EXPECT_EQ(image.MaxAlpha(0, 0, w, 2), 0);
    EXPECT_EQ(image.MaxAlpha(0, h - 2, w, h), 0);
    EXPECT_EQ(image.MaxAlpha(0, 0, 2, h), 0);
    EXPECT_EQ(image.MaxAlpha(w - 2, 0, w, h), 0);
    // Without this an entirely transparent image would pass the border checks.
    EXPECT_GT(image.MaxAlpha(0, 0, w, h), 200);
}

// The prefix keeps these names apart from the Ui group, which runs the same test body on its own
// list.
INSTANTIATE_TEST_SUITE_P(Effects, MediaSprite,
                         ::testing::Values(SpriteCase{"data/effect/Smoke02.png", 128, 128},
                                           SpriteCase{"data/effect/BulletHole01.png", 128, 128},
                                           SpriteCase{"data/effect/BulletHole02.png", 256, 256},
                                           SpriteCase{"data/effect/TankMuzzleFlash.png", 256, 256},
                                           SpriteCase{"data/effect/Mono_Type03.png", 256, 32}),
                         SpriteTestName);

// Every UI sprite at its size (about twice the size it is drawn at).
INSTANTIATE_TEST_SUITE_P(
    Ui, MediaSprite,
    ::testing::Values(
        SpriteCase{"data/UI/Alignment.png", 64, 64}, SpriteCase{"data/UI/AlignmentOverHeat.png", 64, 64},
        SpriteCase{"data/UI/OverHeatTxt.png", 220, 50}, SpriteCase{"data/UI/ScreenHitAlert03.png", 1024, 1024},
        SpriteCase{"data/UI/EnemyPosPoint.png", 32, 32}, SpriteCase{"data/UI/BackToArea03.png", 1100, 300},
        SpriteCase{"data/UI/WarningString.png", 1280, 150}, SpriteCase{"data/UI/MissionStart02.png", 800, 200},
        SpriteCase{"data/UI/MissionComp02.png", 1024, 512}, SpriteCase{"data/UI/MissionFailed03.png", 1100, 600},
        SpriteCase{"data/UI/Mission01.png", 800, 160}, SpriteCase{"data/UI/Mission02.png", 800, 160},
        SpriteCase{"data/UI/Mission03.png", 800, 160}, SpriteCase{"data/UI/Pause_PlayButton.png", 600, 200},
        SpriteCase{"data/UI/Pause_TitleButton.png", 600, 200}, SpriteCase{"data/UI/BackToTitle.png", 1400, 800},
        SpriteCase{"data/UI/Yes_No.png", 460, 400}, SpriteCase{"data/UI/NowLoading.png", 512, 64},
        SpriteCase{"data/UI/NowLoadingText.png", 700, 100}, SpriteCase{"data/Title/TitleName02.png", 1200, 600},
        SpriteCase{"data/Title/Button_Start.png", 800, 160}, SpriteCase{"data/Title/Button_Stage01.png", 600, 120},
        SpriteCase{"data/Title/Button_Stage02.png", 600, 120}, SpriteCase{"data/Title/Button_Stage03.png", 600, 120}),
    SpriteTestName);

// The probes at x = 40, 140 and 230 lie well inside the bands, whose edges fall near x = 102 and
// 179 (0.4 and 0.7 of 256). The levels are the factors times 255: 0.55 gives 140, 0.8 gives 204.
TEST(MediaEffectImages, ToonRampHasThreeBandsConstantDownTheImage) {
    const LoadedImage ramp = LoadImage("data/shader/toon2.png");
    ASSERT_EQ(ramp.width, 256);
    ASSERT_EQ(ramp.height, 8);
    EXPECT_NEAR(ramp.Texel(40, 0)[0], 140, 2);   // 0.55 below u 0.4
    EXPECT_NEAR(ramp.Texel(140, 0)[0], 204, 2);  // 0.8 up to u 0.7
    EXPECT_NEAR(ramp.Texel(230, 0)[0], 255, 2);  // 1.0 above
    // Comparing the top row with the bottom one shows that v does not change the shade.
    for (int x = 0; x < 256; ++x) EXPECT_EQ(ramp.Texel(x, 0)[0], ramp.Texel(x, 7)[0]) << x;
}

TEST(MediaEffectImages, SnowNoiseIsALargeGreyNoiseJpeg) {
    const LoadedImage noise = LoadImage("data/effect/SnowNoise02.jpg");
    ASSERT_EQ(noise.width, 1024);
    ASSERT_EQ(noise.height, 1024);
    int dark = 0, light = 0;
    // A step of 7 takes 147 x 147 = 21609 samples. As 7 shares no factor with the 8-texel blocks
    // of a JPEG, the samples fall on different positions within the blocks.
    for (int y = 0; y < 1024; y += 7)
        for (int x = 0; x < 1024; x += 7) {
            // Green stands in for the brightness of a grey image.
            const uint8_t v = noise.Texel(x, y)[1];
            dark += v < 40;
            light += v > 215;
        }
    // About 5% of the samples must be near black and as many near white, which a flat or
    // low-contrast grey would fail. JPEG is lossy, so the test counts ranges rather than exact
    // values.
    EXPECT_GT(dark, 1000);
    EXPECT_GT(light, 1000);
}

}  // namespace
