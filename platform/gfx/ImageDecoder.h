// Decoding image files into RGBA texels: PNG and JPEG through stb_image, DDS through our own reader
// (uncompressed 32-bit with any channel masks, and the DXT1/3/5 block formats, with mip chains and cube maps).
// The decoder knows nothing of GPUs; TextureLoader.h makes textures from what it returns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace plat {

struct DecodedImage {
    ImageInfo info;                                 // as the file describes itself
    std::uint32_t faces = 1;                        // 6 for a cube map (+X, -X, +Y, -Y, +Z, -Z)
    std::uint32_t levels = 1;                       // mip levels stored for each face
    std::vector<std::vector<std::uint8_t>> images;  // [face * levels + level]: r, g, b, a, top row first

    std::uint32_t LevelWidth(std::uint32_t level) const;
    std::uint32_t LevelHeight(std::uint32_t level) const;
};

// The longest side of an image the decoder takes: what every texture device this game runs on accepts. A
// damaged header can claim far more from a few hundred bytes, which a JPEG decoder would otherwise fill out
// block by block into gigabytes of texels, for seconds, only for the texture to fail at the end.
constexpr std::uint32_t kLargestImageSide = 16384;

// False (with the reason in `error`) when the bytes are no image this decoder reads.
bool DecodeImage(const std::uint8_t* bytes, std::size_t size, DecodedImage* image, std::string* error);
bool DecodeDds(const std::uint8_t* bytes, std::size_t size, DecodedImage* image, std::string* error);

// Resamples RGBA texels to another size with a box-filtered bilinear stretch.
std::vector<std::uint8_t> ResizeRgba(const std::vector<std::uint8_t>& source, std::uint32_t sourceWidth,
                                     std::uint32_t sourceHeight, std::uint32_t width, std::uint32_t height);

std::uint32_t NextPowerOfTwo(std::uint32_t value);

}  // namespace plat
