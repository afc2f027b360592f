// RayQuery and RayCast: the one ray-against-mesh request that the bullets' ground tests and the casings' landing
// share. A query names the mesh, a frame that places the ray's origin and a direction in the mesh's own space; the
// answer (hit, nearest face, distance) is written back into the query. The default direction is straight down,
// so a ground probe needs only a frame, an origin and a mesh.
//
// The query owns nothing; the frame and the mesh must outlive the RayCast call. Any thread.
#pragma once

#include "engine/graphics/Mesh.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/mesh/GpuMesh.h"

#include <cstdint>

struct RayQuery {
    const plat::Matrix* frame = nullptr;      // the origin is transformed by it as a point; null places it as given
    plat::Vec3 direction{0.0f, -1.0f, 0.0f};  // in the mesh's space: neither transformed nor normalised
    plat::Vec3 origin{0.0f, 0.0f, 0.0f};      // in the frame's space
    const plat::GpuMesh* mesh = nullptr;      // null: the query reports no hit
    std::int32_t hit = 0;                     // set by RayCast
    float distance = 9999.0f;                 // to the nearest hit, in units of the direction's length
    std::uint32_t face = 0;                   // index of the nearest hit triangle
};

// The ray-testable part of a game mesh; null for a missing mesh or one without GPU data.
const plat::GpuMesh* RayMeshOf(const Mesh* mesh);

// Casts the query's ray and stores hit, face and distance in it; returns the hit flag. Without a mesh nothing is
// stored and the query keeps its defaults (no hit).
bool RayCast(RayQuery& query);
