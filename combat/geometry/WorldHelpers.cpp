/*
 * Three helpers that keep no state: one reads the depth of a projected position, one builds a
 * rotation from three axis matrices, and one fetches the current map afresh for each ray.
 */
#include "combat/geometry/WorldHelpers.h"
#include "engine/util/Angles.h"

#include "combat/interfaces/CurrentMap.h"
#include "engine/graphics/ViewMatrices.h"
#include "platform/mesh/GpuMesh.h"

namespace {}  // namespace

bool IsOnScreen(const plat::Matrix* world) {
    plat::Vec3 screen;
    WorldToScreen(screen, world->Translation());
    return screen.z >= 0.0f && screen.z <= 1.0f;
}

void RotateYXZ(plat::Matrix& matrix, const plat::Vec3& degrees) {
    const plat::Matrix ry = plat::MatrixRotationY(degrees.y * kRadiansPerDegree);
    const plat::Matrix rx = plat::MatrixRotationX(degrees.x * kRadiansPerDegree);
    const plat::Matrix rz = plat::MatrixRotationZ(degrees.z * kRadiansPerDegree);
    // The new rotation goes on the left, so the old matrix's translation row comes through
    // unchanged and the object turns in place.
    matrix = rz * rx * ry * matrix;
}

plat::RayHit CastOnGround(const plat::Vec3& origin, const plat::Vec3& direction) {
    CurrentMap* map = GetCurrentMap();
    Mesh* ground = map ? map->GetGroundMesh() : nullptr;
    if (!ground) return {};
    return plat::IntersectMesh(ground->mesh.get(), origin, direction);
}
