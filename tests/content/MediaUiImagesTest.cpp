// UI sprites whose layout the game's drawing code depends on.
#include <gtest/gtest.h>

#include "MediaSupport.h"

namespace {

using media_test::LoadedImage;
using media_test::LoadImage;

// The loading icon is loaded rounded to powers of two and read as eight 64x64 cells of row 0.
TEST(MediaUiImages, LoadingIconIsEightCellsOfOneRow) {
    const LoadedImage icon = LoadImage("data/UI/NowLoading.png");
    ASSERT_EQ(icon.width, 512);
    ASSERT_EQ(icon.height, 64);
    for (int cell = 0; cell < 8; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_GT(icon.MaxAlpha(cell * 64, 0, cell * 64 + 64, 64), 200);
        // Nothing crosses into the neighbouring cell.
        EXPECT_EQ(icon.MaxAlpha(cell * 64, 0, cell * 64 + 2, 64), 0);
        EXPECT_EQ(icon.MaxAlpha(cell * 64 + 62, 0, cell * 64 + 64, 64), 0);
    }
    // Each cell shows the tyre turned further: neighbouring cells differ.
    for (int cell = 0; cell + 1 < 8; ++cell) {
        int differing = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) differing += icon.Alpha(cell * 64 + x, y) != icon.Alpha(cell * 64 + 64 + x, y);
        EXPECT_GT(differing, 100) << cell;
    }
}

// The banner's edge strips read a window W/2 texels wide sliding from 45 to 216 texels: W must be at least 432, and
// the stripes repeat every 32 texels so the sliding window never shows a seam.
TEST(MediaUiImages, WarningEdgeIsWideEnoughAndRepeatsEvery32Texels) {
    const LoadedImage edge = LoadImage("data/UI/WarningEdge.png");
    ASSERT_GE(edge.width, 432);
    ASSERT_GT(edge.height, 0);
    for (int y = 0; y < edge.height; ++y)
        for (int x = 0; x + 32 < edge.width; ++x)
            for (int c = 0; c < 4; ++c) ASSERT_EQ(edge.Texel(x, y)[c], edge.Texel(x + 32, y)[c]) << x << "," << y;
    // The wrap from the last texel to the first continues the pattern too.
    ASSERT_EQ(edge.width % 32, 0);
    const int middle = edge.height / 2;
    EXPECT_NE(edge.Texel(0, middle)[2], edge.Texel(16, middle)[2]);  // yellow and black alternate
}

// Yes is the top half and No the bottom half: the height must be even and the halves must not touch.
TEST(MediaUiImages, YesNoHalvesAreSeparate) {
    const LoadedImage image = LoadImage("data/UI/Yes_No.png");
    ASSERT_EQ(image.height % 2, 0);
    const int half = image.height / 2;
    EXPECT_EQ(image.MaxAlpha(0, half - 2, image.width, half + 2), 0);
    EXPECT_GT(image.MaxAlpha(0, 0, image.width, half), 200);
    EXPECT_GT(image.MaxAlpha(0, half, image.width, image.height), 200);
}

// The question stays in the upper part of the panel; 65 to 90 % of its height is left to the Yes and No buttons.
TEST(MediaUiImages, BackToTitlePanelLeavesTheButtonBandPlain) {
    const LoadedImage panel = LoadImage("data/UI/BackToTitle.png");
    ASSERT_FALSE(panel.rgba.empty());
    const int y0 = panel.height * 65 / 100, y1 = panel.height * 90 / 100;
    const uint8_t* reference = panel.Texel(panel.width / 2, y0);
    for (int y = y0; y < y1; ++y)
        for (int x = panel.width / 4; x < panel.width * 3 / 4; ++x)
            for (int c = 0; c < 4; ++c) ASSERT_EQ(panel.Texel(x, y)[c], reference[c]) << x << "," << y;
}

}  // namespace
