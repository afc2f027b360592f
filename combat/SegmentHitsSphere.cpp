#include "combat/SegmentHitsSphere.h"

#include <algorithm>
#include <cmath>

bool SegmentHitsSphere(const plat::Vec3& centre, const plat::Vec3& start, const plat::Vec3& direction, float radius,
                       float length) {
    const plat::Vec3 v = centre - start;
    const float distance = plat::Length(v);
    const float k = plat::Dot(direction, plat::Normalize(v));
    if (k < 0.0f && distance > radius) return false;
    // Rounding can make the square of the along-line part exceed |v|^2 by a hair when the line runs through the
    // centre; clamped, such a line is at distance 0 instead of NaN.
    const float along = distance * k;
    const float perpendicular = std::sqrt(std::max(distance * distance - along * along, 0.0f));
    if (perpendicular > radius) return false;
    const plat::Vec3 end = start + direction * length;
    const plat::Vec3 w = centre - end;
    if (plat::Dot(direction, plat::Normalize(w)) > 0.0f && plat::Length(w) > radius) return false;
    return true;
}
