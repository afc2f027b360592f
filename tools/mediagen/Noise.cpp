// Integer-hash value noise and a hash-stepped random sequence.
#include "Noise.h"

#include <cmath>

namespace mediagen {

// Each xor-shift and each multiplication by an odd number can be undone, so different inputs never
// collide. Zero maps to zero.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

uint32_t Hash(int x, int y, uint32_t seed) {
  // Hashing y before mixing in x keeps the two axes from being interchangeable.
  return Hash(static_cast<uint32_t>(x) * 0x9E3779B1U ^ Hash(static_cast<uint32_t>(y) + 0x632BE5ABU * seed) ^ seed);
}

// A float holds 24 bits exactly, so the largest result is 16777215 / 16777216, still below 1.
float HashUnit(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) >> 8) / 16777216.0f; }

static int Wrap(int v, int period) {
  // The remainder takes the sign of v, hence the correction: Wrap(-1, 4) gives 3.
  if (period <= 0) return v;
  const int m = v % period;
  return m < 0 ? m + period : m;
}

float ValueNoise(float x, float y, uint32_t seed, int period) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // Easing flattens the slope at lattice points, which hides the cell edges.
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
  const int y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
  const float a = HashUnit(x0, y0, seed), b = HashUnit(x1, y0, seed);
  const float c = HashUnit(x0, y1, seed), d = HashUnit(x1, y1, seed);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, int period) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 1013U, period) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
    // The coordinates double too, so each octave still tiles over the same distance.
    period *= 2;
  }
  return sum / total;
}

uint32_t HashRandom::Next() {
  // The added constant moves a zero state off the hash's fixed point.
  state_ = Hash(state_ + 0x9E3779B9U);
  return state_;
}

float HashRandom::Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

float HashRandom::Range(float low, float high) { return low + (high - low) * Unit(); }

}  // namespace mediagen
