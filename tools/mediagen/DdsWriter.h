// Our DDS cube-map writer: uncompressed 32-bit A8R8G8B8 faces with a full mip chain.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Image.h"

namespace mediagen {

// Square power-of-two faces in the order +X -X +Y -Y +Z -Z; each face is followed by its mips down to 1x1.
std::vector<uint8_t> EncodeCubeDds(const std::array<Image, 6>& faces);
// Halves a square image with a 2x2 box filter.
Image HalfSize(const Image& image);

}  // namespace mediagen
