/*
 * Scales pixel coordinates into lattice cells, so the noise period equals the image width and the
 * edges meet, and varies a colour's brightness per texel.
 */
#include "TextureTools.h"

#include "contentkit/Noise.h"

namespace meshgen {

float TiledNoise(uint32_t seed, int x, int y, int size, int cells, int octaves) {
    const float s = static_cast<float>(cells) / static_cast<float>(size);
    return contentkit::FractalNoise(seed, static_cast<float>(x) * s, static_cast<float>(y) * s, octaves, cells, cells);
}

Color Grain(Color c, uint32_t seed, int x, int y, float amount) {
    return Scale(c, 1 + (contentkit::HashUnit(seed, x, y) - 0.5f) * amount);
}

}  // namespace meshgen
