/*
 * Moves the ray's origin through the optional frame but passes the direction on unchanged, so a
 * frame places the probe without ever tilting it.
 */
#include "combat/geometry/RayQuery.h"

const plat::GpuMesh* RayMeshOf(const Mesh* mesh) { return mesh ? mesh->mesh.get() : nullptr; }

bool RayCast(RayQuery& query) {
    if (!query.mesh) return false;
    const plat::Vec3 origin = query.frame ? plat::TransformCoord(query.origin, *query.frame) : query.origin;
    const plat::RayHit answer = query.mesh->Intersect(origin, query.direction);
    query.hit = answer.hit ? 1 : 0;
    query.face = answer.face;
    query.distance = answer.distance;
    return query.hit != 0;
}
