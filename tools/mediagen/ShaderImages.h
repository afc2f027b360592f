// Textures the toon shader samples: the three-band lighting ramp and the desert environment cube.
#pragma once

#include <array>

#include "Image.h"

namespace mediagen {

Image MakeToonRamp();
// Faces in the order +X -X +Y -Y +Z -Z, each edge texels long, with texel centres mapped to directions the way a
// cube sampler reads them.
std::array<Image, 6> MakeDesertCubeFaces(int edge);

}  // namespace mediagen
