// SegmentHitsSphere: the cheap pre-test in front of every mesh ray test on a moving target (a map object, an
// enemy, the player): whether a bullet's step this frame can come near the target at all.
#pragma once

#include "platform/math/Vector.h"

// Whether the segment from `start` along the unit `direction` for `length` comes within `radius` of `centre`;
// touching the radius counts. A start inside the sphere is always a hit; a centre behind the start, or beyond the
// end, with the start (or the end) outside the radius is a miss.
bool SegmentHitsSphere(const plat::Vec3& centre, const plat::Vec3& start, const plat::Vec3& direction, float radius,
                       float length);
