// The game's one conversion between degrees, in which it stores every angle, and radians. The factors are the
// game's own rounded ones (0.017453 and 57.3), not exact: frame-by-frame results depend on them.
#pragma once

constexpr float kRadiansPerDegree = 0.017453f;
constexpr float kDegreesPerRadian = 57.3f;
