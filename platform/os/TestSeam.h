// The one narrow seam through which tests and the scenario runner drive the platform layer: a manual clock,
// and (with the window) scripted keys, mouse, wheel and close messages and scripted message-box answers.
// The game itself never calls anything declared here.
#pragma once

#include <cstdint>

namespace plat::testseam {

// Manual clock: GetMilliseconds stands still until AdvanceClock or Sleep moves it; Sleep returns at once.
void UseManualClock(bool manual);
void AdvanceClock(std::uint32_t milliseconds);
// How many times Sleep was called, manual or not.
std::uint32_t SleepCount();

}  // namespace plat::testseam
