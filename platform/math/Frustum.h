// Bounds of geometry and the clip volume they are tested against, for culling: a draw whose bounds lie wholly
// outside a pass's volume is left out, since none of its triangles would survive clipping.
#pragma once

#include <array>

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace plat {

struct Box {
    Vec3 lo{}, hi{};
    // Grows to hold `point`; an empty box (lo above hi) holds nothing yet.
    void Add(const Vec3& point);
    bool Empty() const { return lo.x > hi.x; }
    Vec3 Centre() const { return (lo + hi) * 0.5f; }
    static Box Nothing();
};

struct Sphere {
    Vec3 centre{};
    float radius = 0.0f;
};

// The clip volume of a local-to-clip matrix (row vectors: clip = v * localToClip) as six planes in local space.
// The depth range is taken as -w..w, which holds the 0..w of the game's projections as well, so the test stays
// on the safe side of either. A test says "outside" only beyond a small margin, so that rounding never drops
// what the rasteriser would have drawn.
class Frustum {
public:
    explicit Frustum(const Matrix& localToClip);

    bool Meets(const Box& box) const;
    bool Meets(const Sphere& sphere) const;

private:
    std::array<Vec4, 6> planes_;  // inside where x*a + y*b + z*c + d >= 0
};

}  // namespace plat
