// Projection of world points to viewport pixels and back.
#include "platform/math/Viewport.h"

namespace plat {

// Maps world points to viewport pixels and back through the same combined matrix. Unproject undoes
// Project's steps in reverse: first the viewport mapping, then the matrix.
Vec3 Project(const Vec3& p, const Viewport& viewport, const Matrix& projection, const Matrix& view,
             const Matrix& world) {
    const Vec3 clip = TransformCoord(p, world * view * projection);
    const float width = static_cast<float>(viewport.width), height = static_cast<float>(viewport.height);
    // y is flipped because clip space points up and pixels down: in an 800x600 viewport at 0, 0,
    // clip (0, 1) becomes pixel (400, 0).
    return {static_cast<float>(viewport.x) + (1.0f + clip.x) * width / 2.0f,
            static_cast<float>(viewport.y) + (1.0f - clip.y) * height / 2.0f,
            viewport.minZ + clip.z * (viewport.maxZ - viewport.minZ)};
}

std::optional<Vec3> Unproject(const Vec3& p, const Viewport& viewport, const Matrix& projection, const Matrix& view,
                              const Matrix& world) {
    Matrix inverse;
    if (!MatrixInverse(world * view * projection, inverse)) return std::nullopt;
    const float width = static_cast<float>(viewport.width), height = static_cast<float>(viewport.height);
    // Width, height and the depth range must be nonzero, since each is a divisor here.
    const Vec3 clip{2.0f * (p.x - static_cast<float>(viewport.x)) / width - 1.0f,
                    1.0f - 2.0f * (p.y - static_cast<float>(viewport.y)) / height,
                    (p.z - viewport.minZ) / (viewport.maxZ - viewport.minZ)};
    // The division by w also undoes the perspective.
    return TransformCoord(clip, inverse);
}

}  // namespace plat
