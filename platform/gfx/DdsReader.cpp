// Our reader of DDS files: 32-bit uncompressed texels with any channel masks, and DXT1, DXT3 and DXT5 blocks
// (decoded to RGBA here, so every GL accepts them), with mip chains and cube maps. Other layouts are refused.
#include <algorithm>
#include <cstring>

#include "platform/gfx/ImageDecoder.h"
#include "platform/riff/RiffFile.h"

namespace plat {
namespace {

// The header's own size field must hold this number. With the 4-byte magic in front of it, texel
// data starts at byte 128.
constexpr std::uint32_t kHeaderSize = 124;
constexpr std::uint32_t kPixelFormatFourCc = 0x4;
constexpr std::uint32_t kPixelFormatRgb = 0x40;
constexpr std::uint32_t kPixelFormatAlphaPixels = 0x1;
constexpr std::uint32_t kCaps2CubeMap = 0x200;
// Bits 10 to 15, one for each cube face.
constexpr std::uint32_t kCaps2AllFaces = 0xFC00;
// Without this bit the header's mip count is ignored and the image has one level.
constexpr std::uint32_t kFlagMipMapCount = 0x20000;

// Builds the value from single bytes, so neither the alignment of p nor the host's byte order
// matters. Four readable bytes are required.
std::uint32_t Read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// ReadLayout fills this and DecodeLevel reads it. For block formats the masks stay zero and are
// not used.
struct Layout {
    Format format = Format::Unknown;
    std::uint32_t masks[4] = {};  // r, g, b, a
    bool hasAlpha = false;
};

// One channel from a packed texel by its mask, scaled to 8 bits.
std::uint8_t Channel(std::uint32_t texel, std::uint32_t mask) {
    // An absent channel reads as full intensity. The return also guards the code below: a zero
    // mask would never end the loop and would divide by zero.
    if (mask == 0) return 255;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint32_t max = mask >> shift;
    const std::uint32_t value = (texel & mask) >> shift;
    // Adding max / 2 rounds to nearest. With mask 0xF800, shift is 11 and max is 31, so a stored
    // 16 gives (4080 + 15) / 31 = 132.
    return static_cast<std::uint8_t>((value * 255u + max / 2) / max);
}

// Scales by truncating division: a 5-bit 16 becomes 4080 / 31 = 131, while 0 and 31 map exactly to
// 0 and 255.
void Color565(std::uint16_t c, std::uint8_t out[4]) {
    out[0] = static_cast<std::uint8_t>(((c >> 11) & 31) * 255 / 31);
    out[1] = static_cast<std::uint8_t>(((c >> 5) & 63) * 255 / 63);
    out[2] = static_cast<std::uint8_t>((c & 31) * 255 / 31);
    out[3] = 255;
}

// The four colours of a block's colour half; DXT1 blocks with c0 <= c1 have three colours and transparent black.
void BlockPalette(const std::uint8_t* block, bool dxt1, std::uint8_t palette[4][4]) {
    const std::uint16_t c0 = static_cast<std::uint16_t>(block[0] | (block[1] << 8));
    const std::uint16_t c1 = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
    Color565(c0, palette[0]);
    Color565(c1, palette[1]);
    for (int ch = 0; ch < 3; ++ch) {
        // The order of the two end colours selects the mode, but only for DXT1. DXT3 and DXT5
        // blocks get four colours whichever end is larger.
        if (!dxt1 || c0 > c1) {
            // The + 1 rounds the thirds: ends of 255 and 0 give 511 / 3 = 170 here and 256 / 3 =
            // 85 below.
            palette[2][ch] = static_cast<std::uint8_t>((2 * palette[0][ch] + palette[1][ch] + 1) / 3);
            palette[3][ch] = static_cast<std::uint8_t>((palette[0][ch] + 2 * palette[1][ch] + 1) / 3);
        } else {
            palette[2][ch] = static_cast<std::uint8_t>((palette[0][ch] + palette[1][ch]) / 2);
            palette[3][ch] = 0;
        }
    }
    palette[2][3] = 255;
    palette[3][3] = (dxt1 && c0 <= c1) ? 0 : 255;
}

// DXT3: an explicit 4-bit alpha per texel.
void DecodeExplicitAlpha(const std::uint8_t* block, std::uint8_t texels[16][4]) {
    for (int i = 0; i < 16; ++i) {
        // Two texels share a byte, low nibble first: texel 5 is the high nibble of byte 2.
        const std::uint8_t nibble = static_cast<std::uint8_t>((block[i / 2] >> ((i & 1) * 4)) & 0xF);
        // 17 spreads 0..15 over 0..255 exactly, since 15 * 17 = 255.
        texels[i][3] = static_cast<std::uint8_t>(nibble * 17);
    }
}

// DXT5: two end alphas with six or four steps between them, and a 3-bit index per texel.
void DecodeInterpolatedAlpha(const std::uint8_t* block, std::uint8_t texels[16][4]) {
    std::uint8_t alpha[8];
    alpha[0] = block[0];
    alpha[1] = block[1];
    if (alpha[0] > alpha[1]) {
        // Fills entries 2 to 7. Ends 255 and 0 give (6 * 255 + 3) / 7 = 219 for entry 2.
        for (int i = 1; i < 7; ++i)
            alpha[i + 1] = static_cast<std::uint8_t>(((7 - i) * alpha[0] + i * alpha[1] + 3) / 7);
    } else {
        // Fills entries 2 to 5, leaving the last two for fully transparent and fully opaque. Equal
        // ends also come here.
        for (int i = 1; i < 5; ++i)
            alpha[i + 1] = static_cast<std::uint8_t>(((5 - i) * alpha[0] + i * alpha[1] + 2) / 5);
        alpha[6] = 0;
        alpha[7] = 255;
    }
    // The sixteen 3-bit indices fill 48 bits and cross byte borders (texel 2 uses bits 6 to 8), so
    // they are gathered into one word first.
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= std::uint64_t(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) texels[i][3] = alpha[(bits >> (3 * i)) & 7];
}

// Writes 16 texels row by row. The palette copy sets all four bytes of a texel, so the alpha
// decoders must run after it.
void DecodeBlock(Format format, const std::uint8_t* block, std::uint8_t texels[16][4]) {
    // DXT3 and DXT5 blocks open with 8 bytes of alpha; a DXT1 block is the colour half alone.
    const std::uint8_t* colour = format == Format::Dxt1 ? block : block + 8;
    std::uint8_t palette[4][4];
    BlockPalette(colour, format == Format::Dxt1, palette);
    const std::uint32_t indices = Read32(colour + 4);
    for (int i = 0; i < 16; ++i) std::memcpy(texels[i], palette[(indices >> (2 * i)) & 3], 4);
    if (format == Format::Dxt3) DecodeExplicitAlpha(block, texels);
    if (format == Format::Dxt5) DecodeInterpolatedAlpha(block, texels);
}

// Stored size of one level. Block counts round up, so a 5x5 DXT1 level takes 2 * 2 * 8 = 32 bytes
// and a 1x1 level still takes a whole block. Formats this reader does not produce give 0.
std::size_t LevelBytes(Format format, std::uint32_t width, std::uint32_t height) {
    switch (format) {
        case Format::Dxt1: return static_cast<std::size_t>((width + 3) / 4) * ((height + 3) / 4) * 8;
        case Format::Dxt3:
        case Format::Dxt5: return static_cast<std::size_t>((width + 3) / 4) * ((height + 3) / 4) * 16;
        case Format::A8R8G8B8:
        case Format::X8R8G8B8: return static_cast<std::size_t>(width) * height * 4;
        case Format::R32F:
        case Format::D24S8:
        case Format::Unknown: return 0;
    }
    return 0;
}

// Returns tightly packed RGBA. The caller must already have checked that data holds LevelBytes
// bytes.
std::vector<std::uint8_t> DecodeLevel(const Layout& layout, const std::uint8_t* data, std::uint32_t width,
                                      std::uint32_t height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    if (layout.format == Format::A8R8G8B8 || layout.format == Format::X8R8G8B8) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
            const std::uint32_t texel = Read32(data + i * 4);
            rgba[i * 4 + 0] = Channel(texel, layout.masks[0]);
            rgba[i * 4 + 1] = Channel(texel, layout.masks[1]);
            rgba[i * 4 + 2] = Channel(texel, layout.masks[2]);
            rgba[i * 4 + 3] = layout.hasAlpha ? Channel(texel, layout.masks[3]) : 255;
        }
        return rgba;
    }
    const std::size_t blockBytes = layout.format == Format::Dxt1 ? 8 : 16;
    const std::uint32_t blocksWide = (width + 3) / 4, blocksHigh = (height + 3) / 4;
    for (std::uint32_t by = 0; by < blocksHigh; ++by) {
        for (std::uint32_t bx = 0; bx < blocksWide; ++bx) {
            std::uint8_t texels[16][4];
            DecodeBlock(layout.format, data + (static_cast<std::size_t>(by) * blocksWide + bx) * blockBytes, texels);
            for (std::uint32_t i = 0; i < 16; ++i) {
                const std::uint32_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Blocks at the right and bottom edges can reach past the image: at width 5 the
                // second block supplies only x = 4. The test drops the rest instead of writing
                // outside the row or the buffer.
                if (x < width && y < height)
                    std::memcpy(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], texels[i], 4);
            }
        }
    }
    return rgba;
}

bool ReadLayout(const std::uint8_t* pf, Layout* layout, std::string* error) {
    const std::uint32_t flags = Read32(pf + 4);
    // The block code is tested first, so the bit count and masks are not looked at when this flag
    // is set.
    if (flags & kPixelFormatFourCc) {
        const std::uint32_t code = Read32(pf + 8);
        if (code == MakeFourCC('D', 'X', 'T', '1'))
            layout->format = Format::Dxt1;
        else if (code == MakeFourCC('D', 'X', 'T', '3'))
            layout->format = Format::Dxt3;
        else if (code == MakeFourCC('D', 'X', 'T', '5'))
            layout->format = Format::Dxt5;
        else {
            *error = "DDS block format not supported";
            return false;
        }
        return true;
    }
    if (!(flags & kPixelFormatRgb) || Read32(pf + 12) != 32) {
        *error = "DDS texel layout not supported (only 32-bit and DXT1/3/5)";
        return false;
    }
    for (int i = 0; i < 4; ++i) layout->masks[i] = Read32(pf + 16 + 4 * i);
    // Alpha needs both the flag and a mask; otherwise DecodeLevel writes 255.
    layout->hasAlpha = (flags & kPixelFormatAlphaPixels) && layout->masks[3] != 0;
    // The format tells only whether there is alpha. The channel order comes from the masks.
    layout->format = layout->hasAlpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
    return true;
}

}  // namespace

// Reads just the header, without decoding. On a range error, out has already been filled with the
// refused values.
bool ReadDdsShape(const std::uint8_t* bytes, std::size_t size, ImageShape* out, std::string* error) {
    // The length test comes first because the other two read bytes it vouches for.
    if (size < 4 + kHeaderSize || std::memcmp(bytes, "DDS ", 4) != 0 || Read32(bytes + 4) != kHeaderSize) {
        *error = "not a DDS file";
        return false;
    }
    const std::uint8_t* header = bytes + 4;
    const std::uint32_t flags = Read32(header + 4);
    out->height = Read32(header + 8);
    out->width = Read32(header + 12);
    // A stored count of zero is treated as one level.
    out->levels = (flags & kFlagMipMapCount) ? std::max(1u, Read32(header + 24)) : 1;
    out->faces = (Read32(header + 108) & kCaps2CubeMap) != 0 ? 6 : 1;
    if (out->width == 0 || out->height == 0 || out->width > kLargestImageSide || out->height > kLargestImageSide ||
        out->levels > 15) {
        *error = "DDS size out of range";
        return false;
    }
    return true;
}

// Builds the result in a local and moves it out at the end, so a failure leaves *image untouched.
bool DecodeDds(const std::uint8_t* bytes, std::size_t size, DecodedImage* image, std::string* error) {
    ImageShape dds;
    if (!ReadDdsShape(bytes, size, &dds, error)) return false;
    const std::uint8_t* header = bytes + 4;
    const std::uint32_t width = dds.width, height = dds.height, mipCount = dds.levels;
    const std::uint32_t caps2 = Read32(header + 108);
    Layout layout;
    if (!ReadLayout(header + 72, &layout, error)) return false;
    const bool cube = dds.faces == 6;
    if (cube && ((caps2 & kCaps2AllFaces) != kCaps2AllFaces || width != height)) {
        *error = "DDS cube map without all six square faces";
        return false;
    }

    DecodedImage out;
    out.info.width = width;
    out.info.height = height;
    out.info.depth = 1;
    out.info.mipLevels = mipCount;
    // Records the layout found in the file, although the stored images are RGBA.
    out.info.format = layout.format;
    out.info.resourceType = cube ? ResourceType::CubeTexture : ResourceType::Texture;
    out.info.fileFormat = ImageFileFormat::Dds;
    out.faces = cube ? 6 : 1;
    out.levels = mipCount;
    std::size_t offset = 4 + kHeaderSize;
    // The file holds a face's whole mip chain before the next face begins, and out.images keeps
    // that order.
    for (std::uint32_t face = 0; face < out.faces; ++face) {
        for (std::uint32_t level = 0; level < mipCount; ++level) {
            const std::uint32_t w = out.LevelWidth(level), h = out.LevelHeight(level);
            const std::size_t bytesNeeded = LevelBytes(layout.format, w, h);
            // Checked before decoding, so a short file is neither read past its end nor given a
            // buffer for the missing level.
            if (offset + bytesNeeded > size) {
                *error = "DDS file is cut short";
                return false;
            }
            out.images.push_back(DecodeLevel(layout, bytes + offset, w, h));
            offset += bytesNeeded;
        }
    }
    *image = std::move(out);
    return true;
}

}  // namespace plat
