// DDS layout: "DDS " magic, a 124-byte header, then the pixel levels. The header carries the cube caps and all six
// face bits; texels are stored B, G, R, A in memory (0xAARRGGBB as little-endian words).
#include "DdsWriter.h"

#include <cmath>

namespace mediagen {
namespace {

// Builds a cube map file in memory, front to back: the magic, the header word by word, then each
// face with its chain of smaller levels. The position of a word in the output is its meaning, so
// the order of the PutWord calls is the format. HalfSize makes each level from the one before it.
constexpr uint32_t kHeaderSize = 124;
constexpr uint32_t kFlagCaps = 0x1, kFlagHeight = 0x2, kFlagWidth = 0x4, kFlagPitch = 0x8;
constexpr uint32_t kFlagPixelFormat = 0x1000, kFlagMipCount = 0x20000;
constexpr uint32_t kPixelAlpha = 0x1, kPixelRgb = 0x40;
constexpr uint32_t kCapsComplex = 0x8, kCapsTexture = 0x1000, kCapsMipmap = 0x400000;
constexpr uint32_t kCaps2Cube = 0x200, kCaps2AllFaces = 0xFC00;

// Shifting puts the low byte first whatever the host's byte order: 0x00FF0000 becomes 00 00 FF 00.
void PutWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

void PutLevel(std::vector<uint8_t>& out, const Image& level) {
    const std::vector<uint8_t> rgba = level.Bytes();
    for (size_t i = 0; i < rgba.size(); i += 4) out.insert(out.end(), {rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]});
}

}  // namespace

Image HalfSize(const Image& image) {
    const int w = std::max(1, image.Width() / 2), h = std::max(1, image.Height() / 2);
    Image half(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba sum;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // Clamping makes a side of length 1 read its texel twice, so dividing by 4
                    // still gives the average.
                    const Rgba& p =
                        image.At(std::min(image.Width() - 1, 2 * x + dx), std::min(image.Height() - 1, 2 * y + dy));
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            half.At(x, y) = {sum.r / 4, sum.g / 4, sum.b / 4, sum.a / 4};
        }
    return half;
}

std::vector<uint8_t> EncodeCubeDds(const std::array<Image, 6>& faces) {
    // The first face sets the size in the header, so the other five must match it.
    const uint32_t edge = static_cast<uint32_t>(faces[0].Width());
    // Counts the levels down to an edge of 1: 128 gives 8.
    uint32_t mipCount = 1;
    while ((edge >> (mipCount - 1)) > 1) ++mipCount;

    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    // From here to the pixels go 31 words, which make up the 124 bytes.
    PutWord(out, kHeaderSize);
    PutWord(out, kFlagCaps | kFlagHeight | kFlagWidth | kFlagPitch | kFlagPixelFormat | kFlagMipCount);
    PutWord(out, edge);
    PutWord(out, edge);
    // Bytes in one row of the top level, at four per texel: 512 for an edge of 128.
    PutWord(out, edge * 4);
    PutWord(out, 0);
    PutWord(out, mipCount);
    for (int i = 0; i < 11; ++i) PutWord(out, 0);
    PutWord(out, 32);
    PutWord(out, kPixelRgb | kPixelAlpha);
    PutWord(out, 0);
    PutWord(out, 32);
    PutWord(out, 0x00FF0000);
    PutWord(out, 0x0000FF00);
    PutWord(out, 0x000000FF);
    PutWord(out, 0xFF000000);
    PutWord(out, kCapsComplex | kCapsTexture | kCapsMipmap);
    PutWord(out, kCaps2Cube | kCaps2AllFaces);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, 0);
    for (const Image& face : faces) {
        Image level = face;
        PutLevel(out, level);
        for (uint32_t m = 1; m < mipCount; ++m) {
            level = HalfSize(level);
            PutLevel(out, level);
        }
    }
    return out;
}

}  // namespace mediagen
