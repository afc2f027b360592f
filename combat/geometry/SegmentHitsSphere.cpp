#include "combat/geometry/SegmentHitsSphere.h"

#include "engine/camera/ActionBase.h"

bool SegmentHitsSphere(const plat::Vec3& centre, const plat::Vec3& start, const plat::Vec3& direction, float radius,
                       float length) {
    // The unbounded part is the camera's aim-ray pre-test (a sphere behind a start outside it, or too far from
    // the line, is never met, and a line through the centre is never lost to rounding); a step also ends.
    if (!ActionBase::HitSphereRay(centre, start, direction, radius)) return false;
    const plat::Vec3 end = start + direction * length;
    const plat::Vec3 w = centre - end;
    if (plat::Dot(direction, plat::Normalize(w)) > 0.0f && plat::Length(w) > radius) return false;
    return true;
}
