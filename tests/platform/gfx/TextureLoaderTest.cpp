// Image files to textures: the image information of the file kept through the power-of-two stretch, full mip
// chains, and our DDS reader (32-bit with masks, DXT1/3/5 blocks, mip chains, cube maps).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/gfx/Effect.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/gfx/TextureLoader.h"
#include "tests/platform/gfx/DeviceFixture.h"
#include "tests/support/ScratchFolder.h"

namespace plat::testing {
namespace {

std::string TempPath(const std::string& name) {
    static const std::filesystem::path dir = scratch::MakeFolder();
    return (dir / name).string();
}

// A width x height PNG whose left half is red and right half blue.
std::string WriteSplitPng(const std::string& name, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = x < width / 2 ? 255 : 0;
            p[2] = x < width / 2 ? 0 : 255;
            p[3] = 255;
        }
    const std::string path = TempPath(name);
    stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
    return path;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A DDS header; `fourCc` 0 means 32-bit A8R8G8B8.
std::vector<std::uint8_t> DdsHeader(std::uint32_t width, std::uint32_t height, std::uint32_t mips, std::uint32_t fourCc,
                                    bool cube) {
    std::vector<std::uint8_t> out = {'D', 'D', 'S', ' '};
    Put32(out, 124);
    Put32(out, 0x1007 | (mips > 1 ? 0x20000u : 0u));
    Put32(out, height);
    Put32(out, width);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, mips);
    for (int i = 0; i < 11; ++i) Put32(out, 0);
    Put32(out, 32);
    Put32(out, fourCc ? 0x4u : 0x41u);
    Put32(out, fourCc);
    Put32(out, fourCc ? 0u : 32u);
    Put32(out, fourCc ? 0u : 0x00FF0000u);
    Put32(out, fourCc ? 0u : 0x0000FF00u);
    Put32(out, fourCc ? 0u : 0x000000FFu);
    Put32(out, fourCc ? 0u : 0xFF000000u);
    Put32(out, 0x1000 | (cube ? 0x8u : 0u));
    Put32(out, cube ? 0xFE00u : 0u);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    return out;
}

TEST_F(DeviceTest, PowerOfTwoRoundingStretchesButKeepsTheImageInformation) {
    const std::string path = WriteSplitPng("split300x200.png", 300, 200);
    struct Case {
        bool nonPowerOfTwo;
        std::uint32_t textureWidth, textureHeight;
    };
    for (const Case c : {Case{true, 300, 200}, Case{false, 512, 256}}) {
        ImageInfo info;
        auto texture = LoadTextureFromFile(path, c.nonPowerOfTwo, &info);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), c.textureWidth);
        EXPECT_EQ(texture->Height(), c.textureHeight);
        EXPECT_EQ(texture->LevelCount(), FullMipCount(c.textureWidth, c.textureHeight));
        EXPECT_EQ(info.width, 300u);
        EXPECT_EQ(info.height, 200u);
        EXPECT_EQ(info.fileFormat, ImageFileFormat::Png);
        EXPECT_EQ(info.format, Format::A8R8G8B8);

        // The whole image is stretched: the split stays in the middle of the texture.
        device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
        device().SetRenderState(RenderState::Lighting, 0);
        device().SetRenderState(RenderState::DepthEnable, 0);
        device().SetTexture(0, texture.get());
        DrawScreenQuad(0, 0, kWidth, kHeight);
        ForgetFrame();
        EXPECT_TRUE(Near(Pixel(100, 64), {255, 0, 0, 255})) << Pixel(100, 64);
        EXPECT_TRUE(Near(Pixel(156, 64), {0, 0, 255, 255})) << Pixel(156, 64);
    }
}

TEST_F(DeviceTest, MissingOrBrokenImagesGiveNoTexture) {
    ImageInfo info;
    info.width = 7;
    EXPECT_EQ(LoadTextureFromFile("data/no/such/image.png", true, &info), nullptr);
    const std::string junk = TempPath("junk.png");
    std::ofstream(junk) << "not an image";
    EXPECT_EQ(LoadTextureFromFile(junk, true, &info), nullptr);
    EXPECT_EQ(info.width, 7u);
}

TEST(DdsReader, ReadsDxtBlocks) {
    // One 4x4 block per format: colour 0 pure red, colour 1 pure blue, texels alternating indices 0 and 1.
    const std::uint8_t colourBlock[8] = {0x00, 0xF8, 0x1F, 0x00, 0x44, 0x44, 0x44, 0x44};  // index 0,1,0,1,...
    struct Case {
        const char* code;
        std::vector<std::uint8_t> alpha;
        std::uint8_t alphaOfTexel0, alphaOfTexel1;
    };
    const Case cases[] = {
        {"DXT1", {}, 255, 255},
        {"DXT3", {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}, 255, 0},
        {"DXT5", {200, 100, 0x08, 0x82, 0x20, 0x08, 0x82, 0x20}, 200, 100},
    };
    for (const Case& c : cases) {
        std::uint32_t code;
        std::memcpy(&code, c.code, 4);
        std::vector<std::uint8_t> file = DdsHeader(4, 4, 1, code, false);
        file.insert(file.end(), c.alpha.begin(), c.alpha.end());
        file.insert(file.end(), colourBlock, colourBlock + 8);
        DecodedImage image;
        std::string error;
        ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << c.code << ": " << error;
        const auto& t = image.images[0];
        EXPECT_EQ(image.info.fileFormat, ImageFileFormat::Dds);
        EXPECT_EQ(t[0], 255) << c.code;  // texel 0 red
        EXPECT_EQ(t[2], 0) << c.code;
        EXPECT_EQ(t[4 + 2], 255) << c.code;  // texel 1 blue
        EXPECT_EQ(t[3], c.alphaOfTexel0) << c.code;
        EXPECT_EQ(t[4 + 3], c.alphaOfTexel1) << c.code;
    }
}

TEST(DdsReader, RefusesWhatItCannotRead) {
    std::vector<std::uint8_t> cut = DdsHeader(8, 8, 1, 0, false);
    cut.resize(cut.size() + 100);  // 256 bytes needed
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodeDds(cut.data(), cut.size(), &image, &error));
    EXPECT_NE(error.find("cut short"), std::string::npos);
    std::vector<std::uint8_t> odd = DdsHeader(8, 8, 1, 0x31545844 + 0x01000000, false);  // "DXT2"
    odd.resize(odd.size() + 512);
    EXPECT_FALSE(DecodeDds(odd.data(), odd.size(), &image, &error));
}

// A cube map written as the content generator writes it: six faces in order, each followed by its mips.
TEST_F(DeviceTest, LoadsDdsCubeMapsWithTheirMips) {
    const std::uint32_t faceColours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    std::vector<std::uint8_t> file = DdsHeader(4, 4, 3, 0, true);
    for (std::uint32_t face = 0; face < 6; ++face)
        for (std::uint32_t size : {4u, 2u, 1u})
            for (std::uint32_t i = 0; i < size * size; ++i) Put32(file, faceColours[face]);
    const std::string path = TempPath("cube.dds");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(file.data(), file.size(), &image, &error)) << error;
    ASSERT_EQ(image.faces, 6u);
    ASSERT_EQ(image.levels, 3u);
    EXPECT_EQ(image.images[2 * 3 + 2].size(), 4u);  // +Y face, 1x1 level
    EXPECT_EQ(image.images[2 * 3 + 2][2], 255);     // blue
    EXPECT_EQ(image.images[5 * 3][0], 255);         // -Z magenta: red...
    EXPECT_EQ(image.images[5 * 3][1], 0);           // ...without green

    ImageInfo info;
    auto cube = LoadCubeTextureFromFile(path, &info);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->Size(), 4u);
    EXPECT_EQ(cube->LevelCount(), 3u);
    EXPECT_EQ(info.resourceType, ResourceType::CubeTexture);
    EXPECT_EQ(info.mipLevels, 3u);
    EXPECT_EQ(LoadCubeTextureFromFile(WriteSplitPng("flat.png", 4, 4), &info), nullptr);
    // The information record is optional, for cube and flat textures alike.
    EXPECT_NE(LoadCubeTextureFromFile(path, nullptr), nullptr);
    EXPECT_NE(LoadTextureFromFile(WriteSplitPng("noinfo.png", 4, 4), true, nullptr), nullptr);

    // Sampled through an effect's cube parameter by direction: the faces sit where the file put them.
    const char* const probe = R"(@common
uniform samplerCube Cube;
uniform vec3 Direction = vec3(1.0, 0.0, 0.0);
@vertex V
void main() { gl_Position = vd_ScreenToClip(inPosition); }
@fragment F
out vec4 c;
void main() { c = texture(Cube, Direction); }
@technique T
@pass P vertex=V fragment=F
DepthEnable = false
)";
    auto effect = Effect::CreateFromSource(device(), probe, "probe.fx", &error);
    ASSERT_NE(effect, nullptr) << error;
    ASSERT_TRUE(effect->SetTexture("Cube", cube.get()));
    struct Probe {
        float x, y, z;
        Rgba want;
    };
    for (const Probe& p : {Probe{1, 0, 0, {255, 0, 0, 255}}, Probe{0, 1, 0, {0, 0, 255, 255}},
                           Probe{0, 0, -1, {255, 0, 255, 255}}, Probe{-1, 0, 0, {0, 255, 0, 255}}}) {
        const float direction[3] = {p.x, p.y, p.z};
        effect->SetValue("Direction", direction, sizeof direction);
        DrawScreenQuadWith(*effect, "T");
        EXPECT_TRUE(Near(Pixel(128, 64), p.want)) << p.x << "," << p.y << "," << p.z << ": " << Pixel(128, 64);
    }

    // A 2D load of a DDS with a full chain uses the file's own mips.
    std::vector<std::uint8_t> flat = DdsHeader(2, 2, 2, 0, false);
    for (int i = 0; i < 4; ++i) Put32(flat, 0xFF00FF00);
    Put32(flat, 0xFFFF0000);  // the 1x1 level differs from the average of level 0
    DecodedImage flatImage;
    ASSERT_TRUE(DecodeImage(flat.data(), flat.size(), &flatImage, &error));
    EXPECT_EQ(flatImage.images[1][0], 255);
}

TEST(ImageDecoder, ResizeKeepsFlatColoursAndSplits) {
    std::vector<std::uint8_t> src(3 * 1 * 4, 0);
    for (int x = 0; x < 3; ++x) src[x * 4 + 3] = 255, src[x * 4 + 0] = 200;
    const auto out = ResizeRgba(src, 3, 1, 8, 4);
    ASSERT_EQ(out.size(), 8u * 4u * 4u);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        EXPECT_EQ(out[i], 200);
        EXPECT_EQ(out[i + 3], 255);
    }
    EXPECT_EQ(NextPowerOfTwo(300), 512u);
    EXPECT_EQ(NextPowerOfTwo(256), 256u);
    EXPECT_EQ(NextPowerOfTwo(1), 1u);
}

// An 8x8 grey JPEG as stb_image_write makes it: quantisation and Huffman tables, one baseline scan.
// stb_image_write's output callback into a byte vector.
void AppendBytes(void* out, void* data, int size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    auto* vector = static_cast<std::vector<std::uint8_t>*>(out);
    vector->insert(vector->end(), bytes, bytes + size);
}

std::vector<std::uint8_t> SmallJpeg() {
    std::vector<std::uint8_t> grey(8 * 8, 128), file;
    stbi_write_jpg_to_func(AppendBytes, &file, 8, 8, 1, grey.data(), 90);
    return file;
}

// The offset of the first Huffman table's 16 code counts (behind the DHT marker, its length and the class byte).
std::size_t FirstHuffmanCounts(const std::vector<std::uint8_t>& jpeg) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC4) return i + 5;
    return 0;
}

TEST(ImageDecoder, RefusesAJpegHuffmanTableOfMoreThan256Codes) {
    const std::vector<std::uint8_t> good = SmallJpeg();
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImage(good.data(), good.size(), &image, &error)) << error;
    EXPECT_EQ(image.info.width, 8u);

    const std::size_t counts = FirstHuffmanCounts(good);
    ASSERT_NE(counts, 0u);
    int firstFifteen = 0;
    for (int i = 0; i < 15; ++i) firstFifteen += good[counts + i];
    // The last count raised so that the table declares 257 codes, one more than it holds, and the most a count
    // byte can make it declare.
    for (const int total : {257, firstFifteen + 255}) {
        std::vector<std::uint8_t> bad = good;
        bad[counts + 15] = static_cast<std::uint8_t>(total - firstFifteen);
        error.clear();
        EXPECT_FALSE(DecodeImage(bad.data(), bad.size(), &image, &error)) << total;
        EXPECT_NE(error.find("Huffman table of more than 256 codes"), std::string::npos) << total << ": " << error;
        // Fill bytes before the start-of-image marker: the reader skips them, and so does the check.
        bad.insert(bad.begin(), 2, 0xFF);
        error.clear();
        EXPECT_FALSE(DecodeImage(bad.data(), bad.size(), &image, &error)) << total;
        EXPECT_NE(error.find("Huffman table of more than 256 codes"), std::string::npos) << total << ": " << error;
    }
}

// The offset of the big-endian width and height in a PNG (its header chunk's first fields) or a JPEG (its frame
// header: the SOF0 marker, its length, the precision, then height before width).
struct SizeFields {
    std::size_t width;
    std::size_t height;
};

SizeFields PngSizeFields() { return {16, 20}; }

SizeFields JpegSizeFields(const std::vector<std::uint8_t>& jpeg) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return {i + 7, i + 5};
    return {0, 0};
}

void WriteBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int length) {
    for (int i = 0; i < length; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (length - 1 - i)));
}

// An 8x8 PNG as stb_image_write makes it.
std::vector<std::uint8_t> SmallPng() {
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 200), file;
    stbi_write_png_to_func(AppendBytes, &file, 8, 8, 4, rgba.data(), 8 * 4);
    return file;
}

// A header that claims more than the longest side is refused before any texel is decoded, whatever the few
// bytes behind it hold; the longest side itself is read (a JPEG's missing blocks decode as grey).
TEST(ImageDecoder, RefusesAnImageLongerThanTheLongestSideBeforeDecodingIt) {
    const std::uint32_t longest = kLargestImageSide;
    struct Case {
        const char* name;
        bool png;
        std::uint32_t width, height;
        bool read;
    };
    for (const Case& c :
         {Case{"jpeg longest width", false, longest, 8, true}, Case{"jpeg longest height", false, 8, longest, true},
          Case{"jpeg one wider", false, longest + 1, 8, false}, Case{"jpeg one higher", false, 8, longest + 1, false},
          Case{"jpeg widest header", false, 65535, 65535, false}, Case{"png one wider", true, longest + 1, 8, false},
          Case{"png one higher", true, 8, longest + 1, false}}) {
        std::vector<std::uint8_t> file = c.png ? SmallPng() : SmallJpeg();
        const SizeFields fields = c.png ? PngSizeFields() : JpegSizeFields(file);
        ASSERT_NE(fields.width, 0u) << c.name;
        const int length = c.png ? 4 : 2;
        WriteBigEndian(file, fields.width, c.width, length);
        WriteBigEndian(file, fields.height, c.height, length);
        DecodedImage image;
        std::string error;
        EXPECT_EQ(DecodeImage(file.data(), file.size(), &image, &error), c.read) << c.name << ": " << error;
        if (c.read) {
            EXPECT_EQ(image.info.width, c.width) << c.name;
            EXPECT_EQ(image.info.height, c.height) << c.name;
        } else {
            EXPECT_NE(error.find("more than 16384 a side"), std::string::npos) << c.name << ": " << error;
        }
    }
}

// An image file may be as large as twice its image's texels at four bytes each, over every level and face, and a
// megabyte beside; a larger one is refused before more than its first bytes are read, with its size and the
// image's in the reason. Up to that size it reads and decodes (what follows the image is ignored). A file whose
// first bytes give no image size is refused once it is larger than those. The files are sparse.
TEST(ImageFile, MayBeNoLargerThanItsHeadersImageTakes) {
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    EXPECT_EQ(LargestImageFile(ImageShape{8, 8, 1, 1}), 2u * 64 * 4 + kMegabyte);
    EXPECT_EQ(LargestImageFile(ImageShape{4, 4, 3, 6}), 2u * (16 + 4 + 1) * 4 * 6 + kMegabyte);
    const std::uint64_t smallImage = 2u * 64 * 4 + kMegabyte;
    std::vector<std::uint8_t> cube = DdsHeader(4, 4, 3, 0, true);
    cube.resize(cube.size() + 6 * (16 + 4 + 1) * 4, 0x80);
    const struct {
        const char* name;
        std::vector<std::uint8_t> begins;
        std::uint64_t size;
        const char* refusal;  // null: read
    } cases[] = {
        {"PNG at its limit", SmallPng(), smallImage, nullptr},
        {"PNG one byte over", SmallPng(), smallImage + 1, "more than the 1049088 an image of 8 x 8 texels takes"},
        {"JPEG at its limit", SmallJpeg(), smallImage, nullptr},
        {"JPEG of a gibibyte", SmallJpeg(), std::uint64_t{1} << 30,
         "more than the 1049088 an image of 8 x 8 texels takes"},
        {"DDS cube map of a gibibyte", cube, std::uint64_t{1} << 30,
         "more than the 1049584 an image of 4 x 4 texels takes"},
        {"no image", {}, std::uint64_t{1} << 30, "and its first 65536 give no image size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath("padded.img");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.begins.data()), static_cast<std::streamsize>(c.begins.size()));
        std::filesystem::resize_file(path, c.size);
        std::string error;
        const std::optional<std::string> bytes = ReadImageFile(path, &error);
        if (c.refusal) {
            EXPECT_FALSE(bytes);
            EXPECT_EQ(error.rfind("is " + std::to_string(c.size) + " bytes long, ", 0), 0u) << error;
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        } else {
            ASSERT_TRUE(bytes) << error;
            EXPECT_EQ(bytes->size(), c.size);
            DecodedImage image;
            EXPECT_TRUE(
                DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), &image, &error))
                << error;
        }
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace plat::testing
