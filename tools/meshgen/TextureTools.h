// Helpers shared by the texture generators: tiling noise over a square image and per-texel grain.
#pragma once

#include <cstdint>

#include "Image.h"

namespace meshgen {

// Periodic fractal noise over a square image of `size` pixels with `cells` lattice cells across: it tiles.
float TiledNoise(uint32_t seed, int x, int y, int size, int cells, int octaves);
// The colour with its RGB scaled by a hashed factor in 1 +- amount/2.
Color Grain(Color c, uint32_t seed, int x, int y, float amount);

}  // namespace meshgen
