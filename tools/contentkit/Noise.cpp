// Integer-hash value noise and a hash-stepped sequence.
#include "contentkit/Noise.h"

#include <cmath>

namespace contentkit {

// Unsigned arithmetic throughout, so overflow wraps and negative coordinates are well defined.
// Changing any constant or shift changes all noise built on it.
uint32_t Hash(uint32_t seed, int32_t x, int32_t y) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float HashUnit(uint32_t seed, int32_t x, int32_t y) {
    // The upper 24 bits fit a float exactly, and dividing by 2^24 keeps the result in [0, 1): at
    // most 16777215/16777216.
    return static_cast<float>(Hash(seed, x, y) >> 8) * (1.0f / 16777216.0f);
}

namespace {

int32_t Wrap(int32_t v, int period) {
    if (period <= 0) return v;
    // % keeps the sign of `v`: with period 4, -1 gives -1 and is moved to 3. A period of 0 or less
    // means no wrapping.
    const int32_t m = v % period;
    return m < 0 ? m + period : m;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ValueNoise(uint32_t seed, float x, float y, int periodX, int periodY) {
    // floor, not a plain cast, keeps cells even below zero: -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    // The right neighbour wraps as well: with period 4, cell 3 blends towards cell 0, so the
    // tile's edges meet.
    const int32_t x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
    const int32_t y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
    const float a = HashUnit(seed, x0, y0), b = HashUnit(seed, x1, y0);
    const float c = HashUnit(seed, x0, y1), d = HashUnit(seed, x1, y1);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float FractalNoise(uint32_t seed, float x, float y, int octaves, int periodX, int periodY) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * ValueNoise(seed + static_cast<uint32_t>(o) * 101u, x, y, periodX, periodY);
        total += weight;
        weight *= 0.5f;
        x *= 2;
        y *= 2;
        // The periods double with the coordinates, so every octave repeats over the same distance.
        periodX *= 2;
        periodY *= 2;
    }
    // Dividing by the weights used keeps the range of a single octave: three octaves give 1 + 0.5
    // + 0.25 = 1.75. `octaves` must be at least 1.
    return sum / total;
}

}  // namespace contentkit
