// Integer-hash noise: the same numbers on every machine and every run (no library random generator involved).
#pragma once

#include <cstdint>

namespace mediagen {

uint32_t Hash(uint32_t x);
uint32_t Hash(int x, int y, uint32_t seed);
// Uniform in [0, 1).
float HashUnit(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1); with period > 0 it tiles every period units on both axes.
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
// Fractal sum of octaves of value noise, normalised to [0, 1).
float Fbm(float x, float y, uint32_t seed, int octaves, int period = 0);

// A small deterministic generator for sequences (particles, cracks, notes).
class HashRandom {
 public:
  explicit HashRandom(uint32_t seed) : state_(seed) {}
  uint32_t Next();
  float Unit();                       // [0, 1)
  float Range(float low, float high); // [low, high)

 private:
  uint32_t state_;
};

}  // namespace mediagen
