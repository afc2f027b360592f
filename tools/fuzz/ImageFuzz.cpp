// Feeds arbitrary bytes to the image decoder the texture loader uses (PNG and JPEG, and DDS by its magic),
// then stretches what it decoded to powers of two as the loader does for the game's textures.
#include "FuzzScratch.h"

#include "platform/gfx/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The stretch of larger images only costs time: its arithmetic is the same at every size.
constexpr std::uint32_t kLargestStretchedSide = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::DecodedImage image;
    std::string error;
    if (!plat::DecodeImage(data, size, &image, &error)) return 0;
    fuzz::Require(!image.images.empty() && image.info.width > 0 && image.info.height > 0,
                  "a decoded image has no texels");
    const std::vector<std::uint8_t>& top = image.images[0];
    fuzz::Require(top.size() == static_cast<std::size_t>(image.info.width) * image.info.height * 4,
                  "a decoded image is not width x height texels");
    const std::uint32_t width = plat::NextPowerOfTwo(image.info.width);
    const std::uint32_t height = plat::NextPowerOfTwo(image.info.height);
    if (width > kLargestStretchedSide || height > kLargestStretchedSide) return 0;
    const std::vector<std::uint8_t> stretched =
        plat::ResizeRgba(top, image.info.width, image.info.height, width, height);
    fuzz::Require(stretched.size() == static_cast<std::size_t>(width) * height * 4, "a stretched image lost texels");
    return 0;
}
