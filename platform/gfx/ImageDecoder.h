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

// What an image file's header says of the image, before it is decoded.
struct ImageShape {
    std::uint32_t width = 0, height = 0;
    std::uint32_t levels = 1;  // mip levels stored for each face
    std::uint32_t faces = 1;
};

// The bytes of an image file that its header is looked for in: PNG and DDS files begin with theirs, and a JPEG
// file's frame header follows only its tables and whatever metadata comes first.
constexpr std::size_t kImageHeadBytes = 65536;

// The shape of the image whose file begins with `head`; false (with the reason in `error`) when those bytes
// give none: no image this decoder reads, or too few of them.
bool ReadImageShape(const std::uint8_t* head, std::size_t size, ImageShape* shape, std::string* error);
bool ReadDdsShape(const std::uint8_t* head, std::size_t size, ImageShape* shape, std::string* error);

// The most bytes a file of an image of `shape` sensibly takes: twice its texels at four bytes each, over every
// face and level it stores, and a megabyte beside for what else the file may carry (metadata, a colour
// profile). No image format stores its texels in more.
std::uint64_t LargestImageFile(const ImageShape& shape);

// Resamples RGBA texels to another size with a box-filtered bilinear stretch.
std::vector<std::uint8_t> ResizeRgba(const std::vector<std::uint8_t>& source, std::uint32_t sourceWidth,
                                     std::uint32_t sourceHeight, std::uint32_t width, std::uint32_t height);

std::uint32_t NextPowerOfTwo(std::uint32_t value);

}  // namespace plat
