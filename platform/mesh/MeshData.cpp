// Small queries on a mesh in ordinary memory.
#include "platform/mesh/MeshData.h"

#include <algorithm>

namespace plat {

// Finds the axis-aligned box of a mesh in one pass over its vertices, widening it wherever a
// position lies outside.
BoundingBox ComputeBoundingBox(const MeshData& mesh) {
    if (mesh.vertices.empty()) {
        return {};
    }
    // Starts at the first vertex, since a zero box would wrongly include the origin.
    BoundingBox box{mesh.vertices.front().position, mesh.vertices.front().position};
    for (const MeshVertex& vertex : mesh.vertices) {
        const Vec3& p = vertex.position;
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

}  // namespace plat
