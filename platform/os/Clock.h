// Time for frame pacing: a millisecond clock, sleeping out the rest of a frame, and the timer resolution that
// the game raises to 1 ms for the run. Linux timers are already that fine, so the resolution calls change
// nothing here; they stay so that start-up and shutdown read as the game's.
// Under the test seam (TestSeam.h) the clock is manual: it stands still until a test advances it, and Sleep
// advances it instead of sleeping.
#pragma once

#include <cstdint>

namespace plat {

// Milliseconds since an arbitrary start; wraps around like an unsigned 32-bit counter.
std::uint32_t GetMilliseconds();

// Blocks the calling thread for `milliseconds`.
void Sleep(std::uint32_t milliseconds);

void BeginTimerPeriod(std::uint32_t milliseconds);
void EndTimerPeriod(std::uint32_t milliseconds);

// Seconds since the epoch: the start-up seed of the random generator.
std::uint32_t GetCalendarSeconds();

}  // namespace plat
