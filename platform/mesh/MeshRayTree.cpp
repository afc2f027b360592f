// The face test shared by the brute-force search and the hierarchy, and the hierarchy itself: a binned
// surface-area-heuristic build, boxes padded against rounding, and a near-child-first traversal that prunes only
// boxes entered strictly beyond the best hit so far (a later face at the same t is still seen, so ties resolve
// to the lowest face exactly as the brute-force loop resolves them).
#include "platform/mesh/MeshRayTree.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>

namespace plat {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Component(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Two-sided ray-triangle test (Moller-Trumbore). Rejections are written so that NaN, from a degenerate face or
// an overflowing reciprocal, never passes.
inline bool HitTriangle(const Vec3& o, const Vec3& d, const Vec3& v0, const Vec3& e1, const Vec3& e2, float& t,
                        float& u, float& v) {
    const float px = d.y * e2.z - d.z * e2.y;
    const float py = d.z * e2.x - d.x * e2.z;
    const float pz = d.x * e2.y - d.y * e2.x;
    const float det = e1.x * px + e1.y * py + e1.z * pz;
    if (det == 0.0f) {
        return false;
    }
    const float inverse = 1.0f / det;
    const float sx = o.x - v0.x;
    const float sy = o.y - v0.y;
    const float sz = o.z - v0.z;
    u = (sx * px + sy * py + sz * pz) * inverse;
    if (!(u >= 0.0f && u <= 1.0f)) {
        return false;
    }
    const float qx = sy * e1.z - sz * e1.y;
    const float qy = sz * e1.x - sx * e1.z;
    const float qz = sx * e1.y - sy * e1.x;
    v = (d.x * qx + d.y * qy + d.z * qz) * inverse;
    if (!(v >= 0.0f && u + v <= 1.0f)) {
        return false;
    }
    t = (e2.x * qx + e2.y * qy + e2.z * qz) * inverse;
    return t >= 0.0f && t < kInfinity;
}

bool IsZero(const Vec3& d) { return d.x == 0.0f && d.y == 0.0f && d.z == 0.0f; }

// Keeps the hit with the smaller (t, face) pair.
void Offer(RayHit& best, std::uint32_t face, float t, float u, float v) {
    if (!best.hit || t < best.distance || (t == best.distance && face < best.face)) {
        best = {true, face, u, v, t};
    }
}

// Per-ray constants of the slab test. An axis the ray does not move along is tested by containment, since
// 0 * infinity would give NaN.
struct RaySlabs {
    std::array<float, 3> origin;
    std::array<float, 3> inverse;
    std::array<bool, 3> still;

    RaySlabs(const Vec3& o, const Vec3& d) : origin{o.x, o.y, o.z} {
        const std::array<float, 3> direction{d.x, d.y, d.z};
        for (int a = 0; a < 3; ++a) {
            still[a] = direction[a] == 0.0f;
            inverse[a] = still[a] ? 0.0f : 1.0f / direction[a];
        }
    }
};

// Entry t of the ray into the box, or a negative value when it misses the box before tLimit.
inline float EnterBox(const RaySlabs& ray, const Vec3& boxMin, const Vec3& boxMax, float tLimit) {
    // Widening the exit by a few ulps keeps a grazing face inside its box despite the rounding of the slabs.
    constexpr float kExitSlack = 1.0f + 8.0f * std::numeric_limits<float>::epsilon();
    float tNear = 0.0f;
    float tFar = tLimit;
    const float lows[3] = {boxMin.x, boxMin.y, boxMin.z};
    const float highs[3] = {boxMax.x, boxMax.y, boxMax.z};
    for (int a = 0; a < 3; ++a) {
        if (ray.still[a]) {
            if (ray.origin[a] < lows[a] || ray.origin[a] > highs[a]) {
                return -1.0f;
            }
            continue;
        }
        float t0 = (lows[a] - ray.origin[a]) * ray.inverse[a];
        float t1 = (highs[a] - ray.origin[a]) * ray.inverse[a];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1 * kExitSlack);
    }
    return tNear <= tFar ? tNear : -1.0f;
}

}  // namespace

RayHit IntersectFacesBruteForce(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices,
                                const Vec3& origin, const Vec3& direction) {
    RayHit best;
    if (IsZero(direction)) {
        return best;
    }
    const std::size_t faceCount = indices.size() / 3;
    for (std::size_t face = 0; face < faceCount; ++face) {
        const Vec3& v0 = vertices[indices[face * 3]].position;
        const Vec3 e1 = vertices[indices[face * 3 + 1]].position - v0;
        const Vec3 e2 = vertices[indices[face * 3 + 2]].position - v0;
        float t = 0.0f, u = 0.0f, v = 0.0f;
        if (HitTriangle(origin, direction, v0, e1, e2, t, u, v)) {
            Offer(best, static_cast<std::uint32_t>(face), t, u, v);
        }
    }
    return best;
}

class MeshRayTree::Builder {
public:
    Builder(MeshRayTree& tree, std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices)
        : m_tree(tree) {
        const std::size_t faceCount = indices.size() / 3;
        m_refs.reserve(faceCount);
        for (std::size_t face = 0; face < faceCount; ++face) {
            Ref ref;
            ref.face = static_cast<std::uint32_t>(face);
            for (int k = 0; k < 3; ++k) {
                assert(indices[face * 3 + k] < vertices.size());
                ref.corner[k] = vertices[indices[face * 3 + k]].position;
            }
            ref.min = {std::min({ref.corner[0].x, ref.corner[1].x, ref.corner[2].x}),
                       std::min({ref.corner[0].y, ref.corner[1].y, ref.corner[2].y}),
                       std::min({ref.corner[0].z, ref.corner[1].z, ref.corner[2].z})};
            ref.max = {std::max({ref.corner[0].x, ref.corner[1].x, ref.corner[2].x}),
                       std::max({ref.corner[0].y, ref.corner[1].y, ref.corner[2].y}),
                       std::max({ref.corner[0].z, ref.corner[1].z, ref.corner[2].z})};
            ref.centroid = (ref.min + ref.max) * 0.5f;
            m_refs.push_back(ref);
        }
    }

    void Build() {
        if (m_refs.empty()) {
            return;
        }
        m_tree.m_nodes.reserve(m_refs.size() / kLeafSize * 2 + 1);
        m_tree.m_triangles.reserve(m_refs.size());
        m_tree.m_nodes.emplace_back();
        BuildNode(0, 0, m_refs.size(), 0);
        PadBoxes();
    }

private:
    struct Ref {
        std::array<Vec3, 3> corner;
        Vec3 min, max, centroid;
        std::uint32_t face = 0;
    };
    struct Bin {
        Vec3 min{kInfinity, kInfinity, kInfinity};
        Vec3 max{-kInfinity, -kInfinity, -kInfinity};
        std::size_t count = 0;
    };

    static constexpr std::size_t kLeafSize = 4;
    static constexpr std::size_t kMaxLeafSize = 16;
    static constexpr int kBinCount = 16;
    // Past this depth splits are by median, which bounds the depth (and the traversal stack) for any input.
    static constexpr int kSahDepthLimit = 40;

    static void Grow(Vec3& min, Vec3& max, const Vec3& lo, const Vec3& hi) {
        min = {std::min(min.x, lo.x), std::min(min.y, lo.y), std::min(min.z, lo.z)};
        max = {std::max(max.x, hi.x), std::max(max.y, hi.y), std::max(max.z, hi.z)};
    }

    static float HalfArea(const Vec3& min, const Vec3& max) {
        const Vec3 e = max - min;
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }

    void MakeLeaf(std::size_t nodeIndex, std::size_t begin, std::size_t end) {
        Node& node = m_tree.m_nodes[nodeIndex];
        node.offset = static_cast<std::uint32_t>(m_tree.m_triangles.size());
        node.count = static_cast<std::uint32_t>(end - begin);
        for (std::size_t i = begin; i < end; ++i) {
            const Ref& ref = m_refs[i];
            m_tree.m_triangles.push_back({ref.corner[0], ref.corner[1] - ref.corner[0], ref.corner[2] - ref.corner[0],
                                          ref.face});
        }
    }

    // The split position (refs [begin, mid) go left), or 0 when a leaf is cheaper.
    std::size_t SahSplit(std::size_t begin, std::size_t end, const Vec3& centroidMin, const Vec3& centroidMax,
                         float nodeArea) {
        int axis = 0;
        const Vec3 extent = centroidMax - centroidMin;
        if (extent.y > extent.x && extent.y >= extent.z) {
            axis = 1;
        } else if (extent.z > extent.x && extent.z > extent.y) {
            axis = 2;
        }
        const float low = Component(centroidMin, axis);
        const float width = Component(extent, axis);
        if (!(width > 0.0f)) {
            return 0;
        }
        const auto binOf = [&](const Ref& ref) {
            const int bin = static_cast<int>((Component(ref.centroid, axis) - low) / width * kBinCount);
            return std::clamp(bin, 0, kBinCount - 1);
        };
        std::array<Bin, kBinCount> bins;
        for (std::size_t i = begin; i < end; ++i) {
            Bin& bin = bins[static_cast<std::size_t>(binOf(m_refs[i]))];
            Grow(bin.min, bin.max, m_refs[i].min, m_refs[i].max);
            ++bin.count;
        }
        // Cost of each split plane between bins, from a sweep in each direction.
        std::array<float, kBinCount> leftCost{};
        Bin sweep;
        for (int b = 0; b < kBinCount - 1; ++b) {
            Grow(sweep.min, sweep.max, bins[b].min, bins[b].max);
            sweep.count += bins[b].count;
            leftCost[b] = sweep.count ? HalfArea(sweep.min, sweep.max) * static_cast<float>(sweep.count) : 0.0f;
        }
        float bestCost = kInfinity;
        int bestPlane = -1;
        sweep = Bin{};
        for (int b = kBinCount - 1; b > 0; --b) {
            Grow(sweep.min, sweep.max, bins[b].min, bins[b].max);
            sweep.count += bins[b].count;
            const float rightCost = sweep.count ? HalfArea(sweep.min, sweep.max) * static_cast<float>(sweep.count)
                                                : 0.0f;
            const float cost = leftCost[b - 1] + rightCost;
            if (cost < bestCost) {
                bestCost = cost;
                bestPlane = b;
            }
        }
        // Traversing one more level costs about one face test per child visit.
        const std::size_t count = end - begin;
        const float leafCost = nodeArea * static_cast<float>(count);
        if (bestPlane < 0 || (count <= kMaxLeafSize && leafCost <= nodeArea + bestCost)) {
            return 0;
        }
        const auto middle = std::partition(m_refs.begin() + static_cast<std::ptrdiff_t>(begin),
                                           m_refs.begin() + static_cast<std::ptrdiff_t>(end),
                                           [&](const Ref& ref) { return binOf(ref) < bestPlane; });
        return static_cast<std::size_t>(middle - m_refs.begin());
    }

    std::size_t MedianSplit(std::size_t begin, std::size_t end, const Vec3& centroidMin, const Vec3& centroidMax) {
        const Vec3 extent = centroidMax - centroidMin;
        const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
        const std::size_t mid = begin + (end - begin) / 2;
        std::nth_element(m_refs.begin() + static_cast<std::ptrdiff_t>(begin),
                         m_refs.begin() + static_cast<std::ptrdiff_t>(mid),
                         m_refs.begin() + static_cast<std::ptrdiff_t>(end), [axis](const Ref& a, const Ref& b) {
                             return Component(a.centroid, axis) < Component(b.centroid, axis);
                         });
        return mid;
    }

    void BuildNode(std::size_t nodeIndex, std::size_t begin, std::size_t end, int depth) {
        Vec3 boxMin{kInfinity, kInfinity, kInfinity}, boxMax{-kInfinity, -kInfinity, -kInfinity};
        Vec3 centroidMin = boxMin, centroidMax = boxMax;
        for (std::size_t i = begin; i < end; ++i) {
            Grow(boxMin, boxMax, m_refs[i].min, m_refs[i].max);
            Grow(centroidMin, centroidMax, m_refs[i].centroid, m_refs[i].centroid);
        }
        m_tree.m_nodes[nodeIndex].min = boxMin;
        m_tree.m_nodes[nodeIndex].max = boxMax;
        const std::size_t count = end - begin;
        if (count <= kLeafSize) {
            MakeLeaf(nodeIndex, begin, end);
            return;
        }
        std::size_t mid = 0;
        if (depth < kSahDepthLimit) {
            mid = SahSplit(begin, end, centroidMin, centroidMax, HalfArea(boxMin, boxMax));
            if (mid == 0 && count <= kMaxLeafSize) {
                MakeLeaf(nodeIndex, begin, end);
                return;
            }
        }
        if (mid <= begin || mid >= end) {
            mid = MedianSplit(begin, end, centroidMin, centroidMax);
        }
        const std::size_t left = m_tree.m_nodes.size();
        m_tree.m_nodes.emplace_back();
        BuildNode(left, begin, mid, depth + 1);
        const std::size_t right = m_tree.m_nodes.size();
        m_tree.m_nodes.emplace_back();
        m_tree.m_nodes[nodeIndex].offset = static_cast<std::uint32_t>(right);
        BuildNode(right, mid, end, depth + 1);
    }

    // Widens every box by a margin far above the rounding of the face test, so that a face the test accepts at
    // its very edge is never in a box the ray misses.
    void PadBoxes() {
        const Node& root = m_tree.m_nodes.front();
        const float scale = std::max({std::fabs(root.min.x), std::fabs(root.min.y), std::fabs(root.min.z),
                                      std::fabs(root.max.x), std::fabs(root.max.y), std::fabs(root.max.z)});
        const float pad = scale * 1e-5f + std::numeric_limits<float>::min();
        const Vec3 margin{pad, pad, pad};
        for (Node& node : m_tree.m_nodes) {
            node.min -= margin;
            node.max += margin;
        }
    }

    MeshRayTree& m_tree;
    std::vector<Ref> m_refs;
};

MeshRayTree::MeshRayTree(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices) {
    Builder(*this, vertices, indices).Build();
}

RayHit MeshRayTree::Intersect(const Vec3& origin, const Vec3& direction) const {
    RayHit best;
    if (m_nodes.empty() || IsZero(direction)) {
        return best;
    }
    const RaySlabs ray(origin, direction);
    struct Pending {
        std::uint32_t node;
        float entry;
    };
    // The build bounds the depth to its median-split limit plus the bits of a face count.
    std::array<Pending, 128> stack;
    std::size_t top = 0;
    const float rootEntry = EnterBox(ray, m_nodes[0].min, m_nodes[0].max, kInfinity);
    if (rootEntry < 0.0f) {
        return best;
    }
    stack[top++] = {0, rootEntry};
    while (top > 0) {
        const Pending pending = stack[--top];
        if (best.hit && pending.entry > best.distance) {
            continue;
        }
        const Node& node = m_nodes[pending.node];
        if (node.count > 0) {
            for (std::uint32_t i = node.offset; i < node.offset + node.count; ++i) {
                const Triangle& tri = m_triangles[i];
                float t = 0.0f, u = 0.0f, v = 0.0f;
                if (HitTriangle(origin, direction, tri.v0, tri.edge1, tri.edge2, t, u, v)) {
                    Offer(best, tri.face, t, u, v);
                }
            }
            continue;
        }
        const float limit = best.hit ? best.distance : kInfinity;
        const std::uint32_t first = pending.node + 1;
        const std::uint32_t second = node.offset;
        const float firstEntry = EnterBox(ray, m_nodes[first].min, m_nodes[first].max, limit);
        const float secondEntry = EnterBox(ray, m_nodes[second].min, m_nodes[second].max, limit);
        const bool firstNearer = firstEntry <= secondEntry || secondEntry < 0.0f;
        // Push the farther child first so the nearer one is searched first.
        const Pending near = firstNearer ? Pending{first, firstEntry} : Pending{second, secondEntry};
        const Pending far = firstNearer ? Pending{second, secondEntry} : Pending{first, firstEntry};
        if (far.entry >= 0.0f) {
            stack[top++] = far;
        }
        if (near.entry >= 0.0f) {
            stack[top++] = near;
        }
    }
    return best;
}

}  // namespace plat
