// The sine pulse of the warning signs (the out-of-area sign, the boss banner's caption).
#pragma once

#include <cstdint>

// int(sin(counter x rate) x 127 + 127): the product in single precision, the sine in double; 0 to 254, with a
// period of 2 pi / rate frames.
int PulseAlpha(std::int32_t counter, float rate);
