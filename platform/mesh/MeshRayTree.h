// Ray-mesh intersection for the game's hit tests: bullets, ground probes, the aim ray.
//
// The answer is defined by the brute-force test over every face (IntersectFacesBruteForce): both sides of a face
// count, the hit is the nearest one with t >= 0 (t in units of the given direction, which need not be unit
// length), and of hits at the same t the lowest face index wins. A zero direction hits nothing.
// MeshRayTree gives exactly the same answer (same face, same t, same barycentrics, bit for bit) from a
// bounding-volume hierarchy built once for the mesh, so that a ray costs a few dozen box tests instead of one test
// per face. The tree is immutable after construction and safe to query from several threads.
#pragma once

#include "platform/math/Vector.h"
#include "platform/mesh/MeshData.h"

#include <cstdint>
#include <span>
#include <vector>

namespace plat {

struct RayHit {
    bool hit = false;
    std::uint32_t face = 0;  // index of the face in the mesh's face order
    // Barycentrics: the hit point is v0 + u * (v1 - v0) + v * (v2 - v0) of that face.
    float u = 0.0f;
    float v = 0.0f;
    float distance = 0.0f;  // t along the direction as given
};

RayHit IntersectFacesBruteForce(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices,
                                const Vec3& origin, const Vec3& direction);

class MeshRayTree {
public:
    MeshRayTree() = default;  // an empty tree: every ray misses
    // indices: three per face; every index must address a vertex.
    MeshRayTree(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices);

    RayHit Intersect(const Vec3& origin, const Vec3& direction) const;

    std::size_t NodeCount() const { return m_nodes.size(); }

private:
    struct Node {
        Vec3 min;
        std::uint32_t offset = 0;  // leaf: first triangle; inner node: index of the second child (first is next)
        Vec3 max;
        std::uint32_t count = 0;  // triangles of a leaf; 0 for an inner node
    };
    // A face prepared for the test: its first corner and the two edges leaving it, as the brute-force test computes
    // them, so both give bit-identical results.
    struct Triangle {
        Vec3 v0;
        Vec3 edge1;
        Vec3 edge2;
        std::uint32_t face = 0;
    };

    class Builder;

    std::vector<Node> m_nodes;
    std::vector<Triangle> m_triangles;  // in leaf order
};

}  // namespace plat
