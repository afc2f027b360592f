// Box and sphere tests against a clip volume.
#include "platform/math/Frustum.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

namespace {

// Of the plane's normal length: a box or sphere must lie this far outside before it counts as outside.
constexpr float kMargin = 1e-2f;

Vec4 Column(const Matrix& m, int c) { return {m.m[0][c], m.m[1][c], m.m[2][c], m.m[3][c]}; }

float NormalLength(const Vec4& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

float Distance(const Vec4& p, const Vec3& v) { return p.x * v.x + p.y * v.y + p.z * v.z + p.w; }

}  // namespace

void Box::Add(const Vec3& point) {
    lo = {std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)};
    hi = {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)};
}

Box Box::Nothing() {
    constexpr float big = std::numeric_limits<float>::max();
    return {{big, big, big}, {-big, -big, -big}};
}

Frustum::Frustum(const Matrix& localToClip) {
    const Vec4 x = Column(localToClip, 0), y = Column(localToClip, 1), z = Column(localToClip, 2),
               w = Column(localToClip, 3);
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
}

bool Frustum::Meets(const Box& box) const {
    if (box.Empty()) return false;
    for (const Vec4& p : planes_) {
        // The box's corner farthest along the plane's normal.
        const Vec3 far{p.x >= 0.0f ? box.hi.x : box.lo.x, p.y >= 0.0f ? box.hi.y : box.lo.y,
                       p.z >= 0.0f ? box.hi.z : box.lo.z};
        if (Distance(p, far) < -kMargin * NormalLength(p)) return false;
    }
    return true;
}

bool Frustum::Meets(const Sphere& sphere) const {
    for (const Vec4& p : planes_) {
        if (Distance(p, sphere.centre) < -(sphere.radius + kMargin) * NormalLength(p)) return false;
    }
    return true;
}

}  // namespace plat
