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

    std::size_t NodeCount() const { return nodes_.size(); }

private:
    // Four children per node, their boxes side by side so that one node read (two cache lines) serves four box
    // tests: random rays over a large mesh are bound by memory reads, not arithmetic.
    struct alignas(64) Node {
        float minX[4], minY[4], minZ[4];
        float maxX[4], maxY[4], maxZ[4];
        std::uint32_t child[4];  // a node index, or the first face block of a leaf
        std::uint32_t count[4];  // face blocks of a leaf child; 0 for a node child; kEmptySlot for no child
    };
    // Four faces prepared for the test side by side: the first corner and the two edges leaving it, computed as
    // the brute-force test computes them so both give bit-identical results. Unused lanes have face kEmptySlot.
    struct alignas(64) FaceBlock {
        float v0x[4], v0y[4], v0z[4];
        float e1x[4], e1y[4], e1z[4];
        float e2x[4], e2y[4], e2z[4];
        std::uint32_t face[4];
    };
    static constexpr std::uint32_t kEmptySlot = 0xFFFFFFFFu;

    class Builder;

    static void TestBlock(const FaceBlock& block, const Vec3& origin, const Vec3& direction, RayHit& best);

    std::vector<Node> nodes_;
    std::vector<FaceBlock> blocks_;  // in leaf order
};

}  // namespace plat
