// The viewport: the rectangle of the render target that clip space maps to, and its depth range.
// Project and Unproject convert between world points and viewport pixels (origin top left, y down).
#pragma once

#include <optional>

#include "platform/math/Matrix.h"

namespace plat {

struct Viewport {
    int x = 0, y = 0;
    int width = 0, height = 0;
    float minZ = 0.0f, maxZ = 1.0f;
};

// The pixel position and depth of world point p through world * view * projection.
Vec3 Project(const Vec3& p, const Viewport& viewport, const Matrix& projection, const Matrix& view,
             const Matrix& world);
// The world point at pixel (p.x, p.y) and depth p.z; nothing when world * view * projection is singular.
std::optional<Vec3> Unproject(const Vec3& p, const Viewport& viewport, const Matrix& projection, const Matrix& view,
                              const Matrix& world);

}  // namespace plat
