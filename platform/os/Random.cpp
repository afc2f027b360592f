// A linear congruential generator with 15-bit output, one state per thread.
#include "platform/os/Random.h"

namespace plat {

namespace {

thread_local std::uint32_t state = 1;

}  // namespace

void SeedRandom(std::uint32_t seed) { state = seed; }

int Random() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & static_cast<std::uint32_t>(kRandomMax));
}

}  // namespace plat
