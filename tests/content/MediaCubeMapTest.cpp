// The environment cube map is an uncompressed A8R8G8B8 DDS cube with all six faces and full mip chains.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MediaSupport.h"
#include "platform/gfx/ImageDecoder.h"

namespace {

uint32_t Word(const std::vector<uint8_t>& bytes, size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
        static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

std::vector<uint8_t> ReadCube() { return media_test::ReadFileBytes("data/shader/CubeDesert02.dds"); }

constexpr size_t kPixels = 128;  // header of 4 + 124 bytes
constexpr size_t kFaceBytes = 4 * (128 * 128 + 64 * 64 + 32 * 32 + 16 * 16 + 8 * 8 + 4 * 4 + 2 * 2 + 1);

TEST(MediaCubeMap, HeaderNamesACubeOfSixFacesWithFullMips) {
    const std::vector<uint8_t> dds = ReadCube();
    ASSERT_EQ(dds.size(), kPixels + 6 * kFaceBytes);
    EXPECT_EQ(Word(dds, 0), 0x20534444u);  // "DDS "
    EXPECT_EQ(Word(dds, 4), 124u);
    EXPECT_EQ(Word(dds, 12), 128u);  // height
    EXPECT_EQ(Word(dds, 16), 128u);  // width
    EXPECT_EQ(Word(dds, 28), 8u);    // mips 128 .. 1
    EXPECT_EQ(Word(dds, 76), 32u);   // pixel format size
    EXPECT_EQ(Word(dds, 88), 32u);   // bits per texel
    EXPECT_EQ(Word(dds, 92), 0x00FF0000u);
    EXPECT_EQ(Word(dds, 96), 0x0000FF00u);
    EXPECT_EQ(Word(dds, 100), 0x000000FFu);
    EXPECT_EQ(Word(dds, 104), 0xFF000000u);
    EXPECT_EQ(Word(dds, 108) & 0x401008u, 0x401008u);  // complex, texture, mipmap
    EXPECT_EQ(Word(dds, 112), 0xFE00u);                // cube map and all six faces
}

// Faces run +X -X +Y -Y +Z -Z: the sky face is blue, the ground face sand.
TEST(MediaCubeMap, SkyFaceIsBlueAndGroundFaceIsSand) {
    const std::vector<uint8_t> dds = ReadCube();
    ASSERT_EQ(dds.size(), kPixels + 6 * kFaceBytes);
    auto centre = [&](int face) { return Word(dds, kPixels + face * kFaceBytes + (64 * 128 + 64) * 4); };
    const uint32_t sky = centre(2), sand = centre(3);
    EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF);    // blue above red
    EXPECT_GT((sand >> 16) & 0xFF, sand & 0xFF);  // red above blue
    EXPECT_EQ(sky >> 24, 0xFFu);
}

TEST(MediaCubeMap, LoadsThroughTheGameDecoderAsSixFacesOfEightLevels) {
    const std::vector<uint8_t> dds = ReadCube();
    plat::DecodedImage cube;
    std::string error;
    ASSERT_TRUE(plat::DecodeDds(dds.data(), dds.size(), &cube, &error)) << error;
    EXPECT_EQ(cube.faces, 6u);
    EXPECT_EQ(cube.levels, 8u);
    EXPECT_EQ(cube.info.width, 128u);
    ASSERT_EQ(cube.images.size(), 48u);
    // Decoded as r, g, b, a: +Y (face 2) sky blue, -Y (face 3) sand, and the 1x1 mips keep those colours.
    const uint8_t* sky = &cube.images[2 * 8][(64 * 128 + 64) * 4];
    const uint8_t* sand = &cube.images[3 * 8][(64 * 128 + 64) * 4];
    EXPECT_GT(sky[2], sky[0]);
    EXPECT_GT(sand[0], sand[2]);
    EXPECT_GT(cube.images[2 * 8 + 7][2], cube.images[2 * 8 + 7][0]);
    EXPECT_EQ(sky[3], 255);
}

}  // namespace
