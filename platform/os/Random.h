// The game's pseudo-random generator, in place of the C runtime's. Each thread has its own state, which starts
// at seed 1 on every new thread: the loading thread therefore draws the same values on every load (random
// rotations in the data files, the enemies the stage loaders make), as the game relies on. The main thread
// seeds it once at start-up with the time.
#pragma once

#include <cstdint>

namespace plat {

inline constexpr int kRandomMax = 32767;

// Restarts the calling thread's sequence from `seed`.
void SeedRandom(std::uint32_t seed);

// The next value of the calling thread's sequence, 0..kRandomMax.
int Random();

}  // namespace plat
