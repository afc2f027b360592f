// The face test shared by the brute-force search and the hierarchy, and the hierarchy itself: a binned
// surface-area-heuristic build of a two-way tree, its boxes padded against rounding, collapsed into four-way
// nodes; a near-child-first traversal that prunes only boxes entered strictly beyond the best hit so far (a
// later face at the same t is still seen, so ties resolve to the lowest face exactly as the brute-force loop
// resolves them).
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

// Two-sided ray-triangle test (Moller-Trumbore) of the face v0, v0 + e1, v0 + e2. Everything is computed before
// the verdict, without early exits, so that a loop over four faces runs side by side; the verdict is written so
// that NaN, from a degenerate face or an overflowing reciprocal, never passes.
inline bool HitFace(const Vec3& o, const Vec3& d, float v0x, float v0y, float v0z, float e1x, float e1y, float e1z,
                    float e2x, float e2y, float e2z, float& t, float& u, float& v) {
    const float px = d.y * e2z - d.z * e2y;
    const float py = d.z * e2x - d.x * e2z;
    const float pz = d.x * e2y - d.y * e2x;
    const float det = e1x * px + e1y * py + e1z * pz;
    const float inverse = 1.0f / det;
    const float sx = o.x - v0x;
    const float sy = o.y - v0y;
    const float sz = o.z - v0z;
    u = (sx * px + sy * py + sz * pz) * inverse;
    const float qx = sy * e1z - sz * e1y;
    const float qy = sz * e1x - sx * e1z;
    const float qz = sx * e1y - sy * e1x;
    v = (d.x * qx + d.y * qy + d.z * qz) * inverse;
    t = (e2x * qx + e2y * qy + e2z * qz) * inverse;
    return (det != 0.0f) & (u >= 0.0f) & (u <= 1.0f) & (v >= 0.0f) & (u + v <= 1.0f) & (t >= 0.0f) & (t < kInfinity);
}

bool IsZero(const Vec3& d) { return d.x == 0.0f && d.y == 0.0f && d.z == 0.0f; }

// Keeps the hit with the smaller (t, face) pair.
void Offer(RayHit& best, std::uint32_t face, float t, float u, float v) {
    if (!best.hit || t < best.distance || (t == best.distance && face < best.face)) {
        best = {true, face, u, v, t};
    }
}

// Per-ray constants of the slab test. An axis the ray does not move along gets an infinite reciprocal: the slab
// distances are then infinite outside the box and NaN on its boundary, and EnterBox ignores NaN, so the boundary
// counts as inside.
struct RaySlabs {
    Vec3 origin;
    Vec3 inverse;
    bool negative[3];

    RaySlabs(const Vec3& o, const Vec3& d)
        : origin(o),
          inverse{1.0f / d.x, 1.0f / d.y, 1.0f / d.z},
          negative{std::signbit(d.x), std::signbit(d.y), std::signbit(d.z)} {}
};

// Entry t of the ray into each of a node's four child boxes, or a negative value for a box it misses before
// tLimit. Written without branches over the four boxes so that the compiler can test them side by side.
template <class FourBoxes>
inline void EnterChildBoxes(const RaySlabs& ray, const FourBoxes& node, float tLimit, std::array<float, 4>& entries) {
    // Widening the exit by a few ulps keeps a grazing face inside its box despite the rounding of the slabs.
    constexpr float kExitSlack = 1.0f + 8.0f * std::numeric_limits<float>::epsilon();
    const float* nearX = ray.negative[0] ? node.maxX : node.minX;
    const float* farX = ray.negative[0] ? node.minX : node.maxX;
    const float* nearY = ray.negative[1] ? node.maxY : node.minY;
    const float* farY = ray.negative[1] ? node.minY : node.maxY;
    const float* nearZ = ray.negative[2] ? node.maxZ : node.minZ;
    const float* farZ = ray.negative[2] ? node.minZ : node.maxZ;
    for (std::size_t k = 0; k < 4; ++k) {
        const float inX = (nearX[k] - ray.origin.x) * ray.inverse.x;
        const float outX = (farX[k] - ray.origin.x) * ray.inverse.x * kExitSlack;
        const float inY = (nearY[k] - ray.origin.y) * ray.inverse.y;
        const float outY = (farY[k] - ray.origin.y) * ray.inverse.y * kExitSlack;
        const float inZ = (nearZ[k] - ray.origin.z) * ray.inverse.z;
        const float outZ = (farZ[k] - ray.origin.z) * ray.inverse.z * kExitSlack;
        // std::max(a, NaN) and std::min(a, NaN) return a: a NaN slab leaves the interval as it was.
        const float tNear = std::max(std::max(std::max(0.0f, inX), inY), inZ);
        const float tFar = std::min(std::min(std::min(tLimit, outX), outY), outZ);
        entries[k] = tNear <= tFar ? tNear : -1.0f;
    }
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
        if (HitFace(origin, direction, v0.x, v0.y, v0.z, e1.x, e1.y, e1.z, e2.x, e2.y, e2.z, t, u, v)) {
            Offer(best, static_cast<std::uint32_t>(face), t, u, v);
        }
    }
    return best;
}

class MeshRayTree::Builder {
public:
    Builder(MeshRayTree& tree, std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices)
        : tree_(tree), vertices_(vertices), indices_(indices) {
        const std::size_t faceCount = indices.size() / 3;
        refs_.reserve(faceCount);
        for (std::size_t face = 0; face < faceCount; ++face) {
            Ref ref;
            ref.face = static_cast<std::uint32_t>(face);
            const Vec3& a = Corner(face, 0);
            const Vec3& b = Corner(face, 1);
            const Vec3& c = Corner(face, 2);
            ref.min = {std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})};
            ref.max = {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z})};
            const Vec3 centroid = (ref.min + ref.max) * 0.5f;
            ref.centroid = {centroid.x, centroid.y, centroid.z};
            refs_.push_back(ref);
        }
    }

    void Build() {
        if (refs_.empty()) {
            return;
        }
        binary_.reserve(refs_.size() / kLeafSize * 2 + 1);
        tree_.blocks_.reserve(refs_.size() / 2);
        binary_.emplace_back();
        BuildNode(0, 0, refs_.size(), 0);
        PadBoxes();
        tree_.nodes_.reserve(binary_.size() / 3 + 1);
        Collapse(0);
    }

private:
    struct Ref {
        Vec3 min, max;
        std::array<float, 3> centroid;  // indexed by axis: the binning reads one axis of many refs
        std::uint32_t face = 0;
    };
    struct Bin {
        Vec3 min{kInfinity, kInfinity, kInfinity};
        Vec3 max{-kInfinity, -kInfinity, -kInfinity};
        std::size_t count = 0;
    };
    // The two-way tree built first and then collapsed into the four-way one.
    struct BinaryNode {
        Vec3 min, max;
        std::uint32_t offset = 0;  // leaf: first triangle; inner node: index of the second child (first is next)
        std::uint32_t count = 0;   // triangles of a leaf; 0 for an inner node
    };

    static constexpr std::size_t kLeafSize = 4;
    static constexpr std::size_t kMaxLeafSize = 16;
    static constexpr int kBinCount = 16;
    // Past this depth splits are by median, which bounds the depth (and the traversal stack) for any input.
    static constexpr int kSahDepthLimit = 40;

    const Vec3& Corner(std::size_t face, std::size_t k) const {
        assert(indices_[face * 3 + k] < vertices_.size());
        return vertices_[indices_[face * 3 + k]].position;
    }

    static void Grow(Vec3& min, Vec3& max, const Vec3& lo, const Vec3& hi) {
        min = {std::min(min.x, lo.x), std::min(min.y, lo.y), std::min(min.z, lo.z)};
        max = {std::max(max.x, hi.x), std::max(max.y, hi.y), std::max(max.z, hi.z)};
    }

    // Lane k of three side-by-side coordinate arrays.
    static void StoreLane(float* xs, float* ys, float* zs, std::size_t k, const Vec3& value) {
        xs[k] = value.x;
        ys[k] = value.y;
        zs[k] = value.z;
    }

    static float HalfArea(const Vec3& min, const Vec3& max) {
        const Vec3 e = max - min;
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }

    void MakeLeaf(std::size_t nodeIndex, std::size_t begin, std::size_t end) {
        BinaryNode& node = binary_[nodeIndex];
        node.offset = static_cast<std::uint32_t>(tree_.blocks_.size());
        node.count = static_cast<std::uint32_t>((end - begin + 3) / 4);
        for (std::size_t first = begin; first < end; first += 4) {
            FaceBlock& block = tree_.blocks_.emplace_back();
            for (std::size_t k = 0; k < 4; ++k) {
                const std::size_t i = first + k;
                block.face[k] = i < end ? refs_[i].face : kEmptySlot;
                const Vec3 v0 = i < end ? Corner(refs_[i].face, 0) : Vec3{};
                const Vec3 e1 = i < end ? Corner(refs_[i].face, 1) - v0 : Vec3{};
                const Vec3 e2 = i < end ? Corner(refs_[i].face, 2) - v0 : Vec3{};
                StoreLane(block.v0x, block.v0y, block.v0z, k, v0);
                StoreLane(block.e1x, block.e1y, block.e1z, k, e1);
                StoreLane(block.e2x, block.e2y, block.e2z, k, e2);
            }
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
        const float scale = static_cast<float>(kBinCount) / width;
        // Written so that NaN and infinity, from coordinates near the float limit, land in a bin too.
        const auto binOf = [&](const Ref& ref) {
            const float position = (ref.centroid[static_cast<std::size_t>(axis)] - low) * scale;
            if (!(position >= 0.0f)) {
                return 0;
            }
            return position < static_cast<float>(kBinCount) ? static_cast<int>(position) : kBinCount - 1;
        };
        std::array<Bin, kBinCount> bins;
        for (std::size_t i = begin; i < end; ++i) {
            Bin& bin = bins[static_cast<std::size_t>(binOf(refs_[i]))];
            Grow(bin.min, bin.max, refs_[i].min, refs_[i].max);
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
            const float rightCost =
                sweep.count ? HalfArea(sweep.min, sweep.max) * static_cast<float>(sweep.count) : 0.0f;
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
        const auto middle = std::partition(refs_.begin() + static_cast<std::ptrdiff_t>(begin),
                                           refs_.begin() + static_cast<std::ptrdiff_t>(end),
                                           [&](const Ref& ref) { return binOf(ref) < bestPlane; });
        return static_cast<std::size_t>(middle - refs_.begin());
    }

    std::size_t MedianSplit(std::size_t begin, std::size_t end, const Vec3& centroidMin, const Vec3& centroidMax) {
        const Vec3 extent = centroidMax - centroidMin;
        const std::size_t axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
        const std::size_t mid = begin + (end - begin) / 2;
        std::nth_element(refs_.begin() + static_cast<std::ptrdiff_t>(begin),
                         refs_.begin() + static_cast<std::ptrdiff_t>(mid),
                         refs_.begin() + static_cast<std::ptrdiff_t>(end),
                         [axis](const Ref& a, const Ref& b) { return a.centroid[axis] < b.centroid[axis]; });
        return mid;
    }

    void BuildNode(std::size_t nodeIndex, std::size_t begin, std::size_t end, int depth) {
        Vec3 boxMin{kInfinity, kInfinity, kInfinity}, boxMax{-kInfinity, -kInfinity, -kInfinity};
        Vec3 centroidMin = boxMin, centroidMax = boxMax;
        for (std::size_t i = begin; i < end; ++i) {
            Grow(boxMin, boxMax, refs_[i].min, refs_[i].max);
            const Vec3 centroid{refs_[i].centroid[0], refs_[i].centroid[1], refs_[i].centroid[2]};
            Grow(centroidMin, centroidMax, centroid, centroid);
        }
        binary_[nodeIndex].min = boxMin;
        binary_[nodeIndex].max = boxMax;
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
        const std::size_t left = binary_.size();
        binary_.emplace_back();
        BuildNode(left, begin, mid, depth + 1);
        const std::size_t right = binary_.size();
        binary_.emplace_back();
        binary_[nodeIndex].offset = static_cast<std::uint32_t>(right);
        BuildNode(right, mid, end, depth + 1);
    }

    // Widens every box by a margin far above the rounding of the face test, so that a face the test accepts at
    // its very edge is never in a box the ray misses.
    void PadBoxes() {
        const BinaryNode& root = binary_.front();
        const float scale = std::max({std::fabs(root.min.x), std::fabs(root.min.y), std::fabs(root.min.z),
                                      std::fabs(root.max.x), std::fabs(root.max.y), std::fabs(root.max.z)});
        const float pad = scale * 1e-5f + std::numeric_limits<float>::min();
        const Vec3 margin{pad, pad, pad};
        for (BinaryNode& node : binary_) {
            node.min -= margin;
            node.max += margin;
        }
    }

    // Makes the four-way node for the binary subtree at `binaryIndex` (a leaf root becomes a node with one leaf
    // child): its children are the binary grandchildren, opening the largest inner child first.
    std::uint32_t Collapse(std::uint32_t binaryIndex) {
        std::array<std::uint32_t, 4> children{};
        std::size_t childCount = 0;
        const BinaryNode& top = binary_[binaryIndex];
        if (top.count > 0) {
            children[childCount++] = binaryIndex;
        } else {
            children[childCount++] = binaryIndex + 1;
            children[childCount++] = top.offset;
        }
        while (childCount < 4) {
            std::size_t widest = childCount;
            float widestArea = -1.0f;
            for (std::size_t k = 0; k < childCount; ++k) {
                const BinaryNode& child = binary_[children[k]];
                const float area = HalfArea(child.min, child.max);
                if (child.count == 0 && area > widestArea) {
                    widest = k;
                    widestArea = area;
                }
            }
            if (widest == childCount) {
                break;
            }
            const std::uint32_t opened = children[widest];
            children[widest] = opened + 1;
            children[childCount++] = binary_[opened].offset;
        }
        const std::uint32_t index = static_cast<std::uint32_t>(tree_.nodes_.size());
        tree_.nodes_.emplace_back();
        for (std::size_t k = 0; k < 4; ++k) {
            if (k >= childCount) {
                SetSlot(index, k, Vec3{}, Vec3{}, 0, kEmptySlot);
                continue;
            }
            const BinaryNode child = binary_[children[k]];
            const std::uint32_t target = child.count > 0 ? child.offset : Collapse(children[k]);
            SetSlot(index, k, child.min, child.max, target, child.count);
        }
        return index;
    }

    void SetSlot(std::uint32_t index, std::size_t k, const Vec3& min, const Vec3& max, std::uint32_t child,
                 std::uint32_t count) {
        Node& node = tree_.nodes_[index];
        StoreLane(node.minX, node.minY, node.minZ, k, min);
        StoreLane(node.maxX, node.maxY, node.maxZ, k, max);
        node.child[k] = child;
        node.count[k] = count;
    }

    MeshRayTree& tree_;
    std::span<const MeshVertex> vertices_;
    std::span<const std::uint16_t> indices_;
    std::vector<Ref> refs_;
    std::vector<BinaryNode> binary_;
};

MeshRayTree::MeshRayTree(std::span<const MeshVertex> vertices, std::span<const std::uint16_t> indices) {
    Builder(*this, vertices, indices).Build();
}

void MeshRayTree::TestBlock(const FaceBlock& block, const Vec3& origin, const Vec3& direction, RayHit& best) {
    std::array<float, 4> t, u, v;
    std::array<std::int32_t, 4> hit;
    for (std::size_t k = 0; k < 4; ++k) {
        hit[k] = HitFace(origin, direction, block.v0x[k], block.v0y[k], block.v0z[k], block.e1x[k], block.e1y[k],
                         block.e1z[k], block.e2x[k], block.e2y[k], block.e2z[k], t[k], u[k], v[k]);
    }
    for (std::size_t k = 0; k < 4; ++k) {
        if (hit[k] && block.face[k] != kEmptySlot) {
            Offer(best, block.face[k], t[k], u[k], v[k]);
        }
    }
}

RayHit MeshRayTree::Intersect(const Vec3& origin, const Vec3& direction) const {
    RayHit best;
    if (nodes_.empty() || IsZero(direction)) {
        return best;
    }
    const RaySlabs ray(origin, direction);
    // A node (count 0) or a leaf (its triangles), with the t at which the ray enters its box.
    struct Pending {
        std::uint32_t index;
        std::uint32_t count;
        float entry;
    };
    // Each visit replaces one entry by at most four, and the build bounds the depth to its median-split limit plus
    // the bits of a face count.
    std::array<Pending, 256> stack;
    std::size_t top = 0;
    stack[top++] = {0, 0, 0.0f};
    while (top > 0) {
        const Pending pending = stack[--top];
        if (best.hit && pending.entry > best.distance) {
            continue;
        }
        if (pending.count > 0) {
            for (std::uint32_t i = pending.index; i < pending.index + pending.count; ++i) {
                TestBlock(blocks_[i], origin, direction, best);
            }
            continue;
        }
        const Node& node = nodes_[pending.index];
        const float limit = best.hit ? best.distance : kInfinity;
        std::array<float, 4> entries;
        EnterChildBoxes(ray, node, limit, entries);
        // The entered children go onto the stack in order of decreasing entry, so that the nearest is searched
        // first.
        const std::size_t first = top;
        for (std::size_t k = 0; k < 4; ++k) {
            if (node.count[k] == kEmptySlot || entries[k] < 0.0f) {
                continue;
            }
            std::size_t at = top++;
            while (at > first && stack[at - 1].entry < entries[k]) {
                stack[at] = stack[at - 1];
                --at;
            }
            stack[at] = {node.child[k], node.count[k], entries[k]};
        }
    }
    return best;
}

}  // namespace plat
