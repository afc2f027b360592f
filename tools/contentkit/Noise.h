// Integer-hash noise shared by the content generators: the same numbers on every machine and every run (no
// library random generator, no clock).
#pragma once

#include <cstdint>

namespace contentkit {

// A well-mixed 32-bit hash of a seed and two lattice coordinates.
uint32_t Hash(uint32_t seed, int32_t x, int32_t y);

// Hash mapped to [0, 1).
float HashUnit(uint32_t seed, int32_t x, int32_t y);

// Smooth value noise in [0, 1) on an integer lattice of cell size 1. When periodX / periodY are > 0 the lattice
// wraps with that period, so an image sampled over one period tiles seamlessly.
float ValueNoise(uint32_t seed, float x, float y, int periodX = 0, int periodY = 0);

// Sum of `octaves` value-noise layers, each twice the frequency and half the weight of the last; in [0, 1).
float FractalNoise(uint32_t seed, float x, float y, int octaves, int periodX = 0, int periodY = 0);

// A deterministic sequence of numbers in [0, 1) for placing details, scattering particles and white noise.
class HashSequence {
public:
    explicit HashSequence(uint32_t seed) : seed_(seed) {}
    float Next() { return HashUnit(seed_, counter_++, 7); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t seed_;
    int32_t counter_ = 0;
};

}  // namespace contentkit
