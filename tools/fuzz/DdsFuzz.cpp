// Feeds arbitrary bytes to the DDS reader. A decoded image must hold every face and level it names, each of
// the size the texture upload reads from it.
#include "FuzzScratch.h"

#include "platform/gfx/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::DecodedImage image;
    std::string error;
    if (!plat::DecodeDds(data, size, &image, &error)) return 0;
    fuzz::Require(image.images.size() == static_cast<std::size_t>(image.faces) * image.levels,
                  "a decoded DDS file lacks faces or levels");
    for (std::uint32_t face = 0; face < image.faces; ++face) {
        for (std::uint32_t level = 0; level < image.levels; ++level) {
            const std::size_t texels = static_cast<std::size_t>(image.LevelWidth(level)) * image.LevelHeight(level);
            fuzz::Require(image.images[face * image.levels + level].size() == texels * 4,
                          "a decoded DDS level is not width x height texels");
        }
    }
    return 0;
}
