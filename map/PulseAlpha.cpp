/*
 * Maps a frame count to a sine alpha; count 0 gives 127.
 */
#include "map/PulseAlpha.h"

#include <cmath>

int PulseAlpha(std::int32_t counter, float rate) {
    const float angle = static_cast<float>(counter) * rate;
    return static_cast<int>(std::sin(static_cast<double>(angle)) * 127.0 + 127.0);
}
