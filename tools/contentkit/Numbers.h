// The scalar shaping both content generators draw and model with.
#pragma once

#include <algorithm>

namespace contentkit {

constexpr float kPi = 3.14159265358979f;

inline float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Hermite step from 0 at edge0 to 1 at edge1; with edge1 below edge0 it falls instead.
inline float SmoothStep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace contentkit
