// The world-space images of the vehicles and the maps, decoded by the game's image reader: what the drawing
// code relies on (clear halves and edges, fades along v, seams) holds in the pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "MediaSupport.h"

namespace {

using Pixels = media_test::LoadedImage;

Pixels Load(const std::string& path) {
    Pixels p = media_test::LoadImage(path);
    EXPECT_FALSE(p.rgba.empty()) << path << ": " << p.error;
    return p;
}

// Mean absolute difference of two rows across all channels.
double RowDifference(const Pixels& p, int a, int b) {
    double sum = 0;
    for (int x = 0; x < p.width; ++x) {
        for (int c = 0; c < 3; ++c) sum += std::abs(p.Texel(x, a)[c] - p.Texel(x, b)[c]);
    }
    return sum / (p.width * 3);
}

TEST(VehicleImages, JeepMuzzleFlashShowsOnlyOnShotFrames) {
    const Pixels p = Load("data/chara/jeep/MuzzleFlash.png");
    ASSERT_EQ(p.width, 256);
    ASSERT_EQ(p.height, 128);
    int brightest_row = 0, brightest = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* t = p.Texel(x, y);
            // The left half (u = 0 on the frames between shots) is transparent black, and 16 columns at the right
            // edge stay clear, since u = 0 filters across the wrap into the last column.
            if (x < 128 || x >= 240) {
                ASSERT_EQ(t[0] + t[1] + t[2] + t[3], 0) << x << ", " << y;
            }
            if (t[3] > brightest) {
                brightest = t[3];
                brightest_row = y;
            }
        }
    }
    EXPECT_GT(brightest, 200);
    EXPECT_GT(brightest_row, 96) << "the core sits low: the barrel axis runs below the quad centre";
}

TEST(VehicleImages, TireMarksAreConstantAlongVWithClearEdges) {
    const Pixels p = Load("data/chara/jeep/TireMarks02.png");
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 16);
    for (int x = 0; x < p.width; ++x) {
        for (int y = 0; y < p.height; ++y) {
            ASSERT_EQ(std::memcmp(p.Texel(x, y), p.Texel(x, 0), 4), 0) << "marks are re-indexed in v as they drop off";
            ASSERT_LE(p.Texel(x, y)[3], 120);
        }
    }
    EXPECT_EQ(p.Texel(0, 0)[3], 0);
    EXPECT_EQ(p.Texel(63, 0)[3], 0);
}

TEST(VehicleImages, TracerFadesFromHeadToTail) {
    const Pixels p = Load("data/bullet/jet2.png");
    ASSERT_EQ(p.width, 64);
    ASSERT_EQ(p.height, 256);
    EXPECT_GE(p.Texel(32, 0)[3], 250);
    EXPECT_LE(p.Texel(32, 255)[3], 4);
    for (int y = 1; y < p.height; ++y) ASSERT_LE(p.Texel(32, y)[3], p.Texel(32, y - 1)[3]);
    EXPECT_LT(p.Texel(1, 0)[3], p.Texel(32, 0)[3] / 4) << "soft edges across u";
}

// The title ground scrolls in v: its last row must run on into its first as smoothly as any two rows do.
TEST(MapImages, DesertGroundIsSeamlessInV) {
    const Pixels p = Load("data/map/desert_tex02.jpg");
    ASSERT_EQ(p.width, 2048);
    ASSERT_EQ(p.height, 2048);
    const double seam = RowDifference(p, p.height - 1, 0);
    const double inside = RowDifference(p, p.height / 2, p.height / 2 + 1);
    EXPECT_LT(seam, inside * 1.5 + 2.0);
}

TEST(MapImages, SkyIsAnEquirectangularPanorama) {
    const Pixels p = Load("data/map/sky.png");
    ASSERT_EQ(p.width, 1024);
    ASSERT_EQ(p.height, 512);
    const uint8_t* zenith = p.Texel(300, 2);
    const uint8_t* below = p.Texel(300, 500);
    EXPECT_GT(zenith[2], zenith[0] + 60) << "blue at the zenith";
    EXPECT_GT(below[0], below[2] + 30) << "sand haze below the horizon";
}

}  // namespace
