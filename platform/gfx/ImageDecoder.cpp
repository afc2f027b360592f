// PNG and JPEG through stb_image; image resampling for the power-of-two stretch.
#include "platform/gfx/ImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx/GpuResources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace plat {

std::uint32_t DecodedImage::LevelWidth(std::uint32_t level) const { return MipExtent(info.width, level); }
std::uint32_t DecodedImage::LevelHeight(std::uint32_t level) const { return MipExtent(info.height, level); }

std::uint32_t NextPowerOfTwo(std::uint32_t value) {
    std::uint32_t p = 1;
    while (p < value && p < (1u << 31)) p <<= 1;
    return p;
}

namespace {

constexpr std::size_t kHuffmanCodeLimit = 256;  // codes one JPEG Huffman table can hold

// The byte at `at`, or 0 past the end, as stb_image's JPEG reader reads a file that ends early.
std::uint8_t ByteAt(const std::uint8_t* bytes, std::size_t size, std::size_t at) { return at < size ? bytes[at] : 0; }

// Whether the tables of the DHT segment whose length field stands at `at` declare at most 256 codes each. The
// tables are walked as stb_image walks them: each is read whole, whatever the segment's length says.
bool HuffmanSegmentFits(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
    long left = static_cast<long>(ByteAt(bytes, size, at) << 8 | ByteAt(bytes, size, at + 1)) - 2;
    std::size_t table = at + 2;
    while (left > 0) {
        std::size_t codes = 0;
        for (std::size_t i = 0; i < 16; ++i) codes += ByteAt(bytes, size, table + 1 + i);
        if (codes > kHuffmanCodeLimit) return false;
        table += 17 + codes;
        left -= static_cast<long>(17 + codes);
    }
    return true;
}

// Whether every Huffman table of a JPEG file fits its 256 codes. stb_image 2.27 fills a table's code list
// before it checks the count, so a corrupt table of more codes writes past the list. The markers are found as
// the reader finds them: segments are skipped by their length, and entropy-coded data byte by byte up to the
// next marker.
bool JpegHuffmanTablesFit(const std::uint8_t* bytes, std::size_t size, std::size_t start) {
    std::size_t at = start;
    while (at + 1 < size) {
        const std::uint8_t marker = bytes[at + 1];
        if (bytes[at] != 0xFF || marker == 0xFF) {
            ++at;  // entropy-coded data, or a fill byte before a marker
            continue;
        }
        const bool standalone = marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
        if (standalone) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return true;  // end of image
        if (marker == 0xC4 && !HuffmanSegmentFits(bytes, size, at + 2)) return false;
        at += 2 + (static_cast<std::size_t>(ByteAt(bytes, size, at + 2)) << 8 | ByteAt(bytes, size, at + 3));
    }
    return true;
}

bool IsDds(const std::uint8_t* bytes, std::size_t size) { return size >= 4 && std::memcmp(bytes, "DDS ", 4) == 0; }

// Whether stb_image may be given the bytes: it takes no more than 2 GiB, and a JPEG's Huffman tables must fit.
bool StbMayRead(const std::uint8_t* bytes, std::size_t size, std::string* error) {
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        *error = "image file too large";
        return false;
    }
    // The reader takes fill bytes (0xFF) before the start-of-image marker as it does before any other.
    std::size_t soi = 0;
    while (soi < size && bytes[soi] == 0xFF) ++soi;
    const bool jpeg = soi > 0 && soi < size && bytes[soi] == 0xD8;
    if (jpeg && !JpegHuffmanTablesFit(bytes, size, soi + 1)) {
        *error = "corrupt JPEG: a Huffman table of more than 256 codes";
        return false;
    }
    return true;
}

}  // namespace

bool DecodeImage(const std::uint8_t* bytes, std::size_t size, DecodedImage* image, std::string* error) {
    if (IsDds(bytes, size)) return DecodeDds(bytes, size, image, error);
    if (!StbMayRead(bytes, size, error)) return false;
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) &&
        (static_cast<std::uint32_t>(width) > kLargestImageSide ||
         static_cast<std::uint32_t>(height) > kLargestImageSide)) {
        *error = "image of " + std::to_string(width) + " x " + std::to_string(height) + " texels, more than " +
            std::to_string(kLargestImageSide) + " a side";
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!pixels) {
        *error = stbi_failure_reason() ? stbi_failure_reason() : "unreadable image";
        return false;
    }
    const bool png = size >= 8 && bytes[0] == 0x89 && bytes[1] == 'P';
    *image = DecodedImage{};
    image->info.width = static_cast<std::uint32_t>(width);
    image->info.height = static_cast<std::uint32_t>(height);
    image->info.depth = 1;
    image->info.mipLevels = 1;
    image->info.format = (channels == 2 || channels == 4) ? Format::A8R8G8B8 : Format::X8R8G8B8;
    image->info.resourceType = ResourceType::Texture;
    image->info.fileFormat = png ? ImageFileFormat::Png : ImageFileFormat::Jpeg;
    image->images.emplace_back(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}

bool ReadImageShape(const std::uint8_t* head, std::size_t size, ImageShape* shape, std::string* error) {
    if (IsDds(head, size)) return ReadDdsShape(head, size, shape, error);
    if (!StbMayRead(head, size, error)) return false;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(head, static_cast<int>(size), &width, &height, &channels)) {
        *error = stbi_failure_reason() ? stbi_failure_reason() : "no image size";
        return false;
    }
    *shape = ImageShape{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 1, 1};
    return true;
}

std::uint64_t LargestImageFile(const ImageShape& shape) {
    constexpr std::uint64_t kBesideTexels = std::uint64_t{1} << 20;
    std::uint64_t texels = 0;
    for (std::uint32_t level = 0; level < shape.levels; ++level)
        texels += std::uint64_t{MipExtent(shape.width, level)} * MipExtent(shape.height, level);
    return 2 * texels * 4 * shape.faces + kBesideTexels;
}

std::vector<std::uint8_t> ResizeRgba(const std::vector<std::uint8_t>& source, std::uint32_t sourceWidth,
                                     std::uint32_t sourceHeight, std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    const float sx = static_cast<float>(sourceWidth) / static_cast<float>(width);
    const float sy = static_cast<float>(sourceHeight) / static_cast<float>(height);
    // Each target texel averages the source area it covers, sampled bilinearly on a small grid, so that both
    // enlarging and shrinking stay smooth.
    const int tapsX = std::max(1, static_cast<int>(std::ceil(sx))),
              tapsY = std::max(1, static_cast<int>(std::ceil(sy)));
    const auto texel = [&](int x, int y, int c) {
        x = std::clamp(x, 0, static_cast<int>(sourceWidth) - 1);
        y = std::clamp(y, 0, static_cast<int>(sourceHeight) - 1);
        return static_cast<float>(
            source[(static_cast<std::size_t>(y) * sourceWidth + static_cast<std::size_t>(x)) * 4 + c]);
    };
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int ty = 0; ty < tapsY; ++ty) {
                for (int tx = 0; tx < tapsX; ++tx) {
                    const float u =
                        (static_cast<float>(x) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(tapsX)) * sx -
                        0.5f;
                    const float v =
                        (static_cast<float>(y) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(tapsY)) * sy -
                        0.5f;
                    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
                    const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
                    for (int c = 0; c < 4; ++c) {
                        const float top = texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx;
                        const float bottom = texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx;
                        sum[c] += top * (1 - fy) + bottom * fy;
                    }
                }
            }
            for (int c = 0; c < 4; ++c) {
                const float value = sum[c] / static_cast<float>(tapsX * tapsY);
                out[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return out;
}

}  // namespace plat
