// Upload of a mesh and its draw by subset.
#include "platform/mesh/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat {

// Turns a MeshData into GPU buffers, a ray tree and culling data, and draws the result one subset
// at a time. Create runs the steps in a fixed order: the constructor takes the counts and builds
// the tree, GroupFaces reorders the indices, MeasureBounds reads the chunks and indices that this
// produced, and the upload comes last. Drawing and SubsetMeets only read the subset and chunk
// tables, whose ranges refer to the regrouped indices. The tree is built from the original
// indices, so its face numbers follow MeshData order, not index buffer order.
GpuMesh::GpuMesh(const MeshData& data)
    : faceCount_(static_cast<std::uint32_t>(data.FaceCount())),
      vertexCount_(static_cast<std::uint32_t>(data.vertices.size())),
      tree_(data.vertices, data.indices) {}

namespace {

// The nearest point of triangle abc to p (the regions of the triangle's vertices, edges and face in turn).
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are the unnormalised weights of c, b and a; one that is not positive puts p on
    // the outer side of the opposite edge. With a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-1,0), d1
    // = 4, d3 = -12 and vc = -64, so the result is a + ab * 4/16 = (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = va + vb + vc;
    if (denominator == 0.0f) return a;  // a degenerate face: its corner stands for it
    return a + ab * (vb / denominator) + ac * (vc / denominator);
}

float Along(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 Centroid(const MeshData& d, std::uint32_t face) {
    const Vec3& a = d.vertices[d.indices[face * 3]].position;
    const Vec3& b = d.vertices[d.indices[face * 3 + 1]].position;
    const Vec3& c = d.vertices[d.indices[face * 3 + 2]].position;
    return (a + b + c) / 3.0f;
}

// The faces of one subset reordered cell by cell over a grid on the two widest axes of their centroids (each
// cell's faces in face order), with where each non-empty cell starts; one cell for a small subset.
std::vector<std::vector<std::uint32_t>> SplitIntoCells(const MeshData& d, const std::vector<std::uint32_t>& faces) {
    if (faces.size() <= GpuMesh::kChunkFaces) return {faces};
    Box centres = Box::Nothing();
    for (std::uint32_t face : faces) centres.Add(Centroid(d, face));
    const Vec3 extent = centres.hi - centres.lo;
    int axes[3] = {0, 1, 2};
    std::sort(axes, axes + 3, [&](int l, int r) { return Along(extent, l) > Along(extent, r); });
    // Rounded up: 1300 faces want 3 chunks, which gives side 2 and a grid of 4 cells. Cells are
    // equal in size, not in face count, so a crowded one can hold more than kChunkFaces.
    const std::size_t wanted = (faces.size() + GpuMesh::kChunkFaces - 1) / GpuMesh::kChunkFaces;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(wanted))));
    const auto cellOn = [&](const Vec3& centre, int axis) {
        const float width = Along(extent, axis);
        // A flat axis would divide by zero, so all faces share cell 0 on it.
        if (width <= 0.0f) return 0;
        const int cell = static_cast<int>((Along(centre, axis) - Along(centres.lo, axis)) / width * side);
        // The centroid at the upper end of the extent computes to side itself, one past the last
        // cell, and is clamped back.
        return std::clamp(cell, 0, side - 1);
    };
    std::vector<std::vector<std::uint32_t>> cells(static_cast<std::size_t>(side * side));
    for (std::uint32_t face : faces) {
        const Vec3 centre = Centroid(d, face);
        cells[static_cast<std::size_t>(cellOn(centre, axes[0]) + side * cellOn(centre, axes[1]))].push_back(face);
    }
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](const auto& cell) { return cell.empty(); }), cells.end());
    return cells;
}

}  // namespace

void GpuMesh::GroupFaces(const MeshData& d, std::vector<std::uint16_t>& grouped) {
    // Faces without a material are left out (nothing draws them).
    std::vector<std::vector<std::uint32_t>> facesOf(d.materials.size());
    for (std::uint32_t face = 0; face < d.FaceCount(); ++face) {
        // kNoMaterial is larger than any material count, so this one test drops those faces too.
        // They still count in faceCount_ and stay in the ray tree.
        if (d.faceMaterials[face] < facesOf.size()) facesOf[d.faceMaterials[face]].push_back(face);
    }
    subsets_.resize(facesOf.size());
    for (std::size_t s = 0; s < facesOf.size(); ++s) {
        SubsetRange& range = subsets_[s];
        // Counted in indices, not faces: a subset that follows 100 grouped faces starts at 300.
        range.firstIndex = static_cast<std::uint32_t>(grouped.size());
        range.faceCount = static_cast<std::uint32_t>(facesOf[s].size());
        range.firstChunk = static_cast<std::uint32_t>(chunks_.size());
        for (const std::vector<std::uint32_t>& cell : SplitIntoCells(d, facesOf[s])) {
            Chunk chunk{static_cast<std::uint32_t>(grouped.size()), static_cast<std::uint32_t>(cell.size()),
                        Box::Nothing()};
            for (std::uint32_t face : cell) {
                for (int k = 0; k < 3; ++k) {
                    const std::uint16_t index = d.indices[face * 3 + k];
                    // The box grows by whole faces, not centroids, so it covers corners that reach
                    // outside the grid cell, and boxes of neighbouring chunks can overlap.
                    chunk.box.Add(d.vertices[index].position);
                    grouped.push_back(index);
                }
            }
            chunks_.push_back(chunk);
        }
        range.chunkCount = static_cast<std::uint32_t>(chunks_.size()) - range.firstChunk;
    }
}

void GpuMesh::MeasureBounds(const MeshData& d, const std::vector<std::uint16_t>& grouped) {
    Box box = Box::Nothing();
    for (const Chunk& chunk : chunks_) {
        box.Add(chunk.box.lo);
        box.Add(chunk.box.hi);
    }
    if (box.Empty()) return;
    bounds_.centre = box.Centre();
    float farthest = 0.0f;
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 2 < grouped.size(); i += 3) {
        const Vec3& a = d.vertices[grouped[i]].position;
        const Vec3& b = d.vertices[grouped[i + 1]].position;
        const Vec3& c = d.vertices[grouped[i + 2]].position;
        farthest =
            std::max({farthest, Length(a - bounds_.centre), Length(b - bounds_.centre), Length(c - bounds_.centre)});
        // A face's farthest point from the centre is a corner, but its nearest may lie inside an
        // edge or the face, so corners alone would make the inner radius too large.
        nearest = std::min(nearest, Length(ClosestOnTriangle(bounds_.centre, a, b, c) - bounds_.centre));
    }
    bounds_.radius = farthest;
    innerRadius_ = grouped.empty() ? 0.0f : nearest;
}

std::unique_ptr<GpuMesh> GpuMesh::Create(const MeshData& d) {
    std::unique_ptr<GpuMesh> mesh(new GpuMesh(d));
    // The GPU copy of the indices lists subset 0's faces first, then subset 1's, each chunk by chunk.
    std::vector<std::uint16_t> grouped;
    // An upper bound, since faces without a material add nothing.
    grouped.reserve(d.FaceCount() * 3);
    mesh->GroupFaces(d, grouped);
    mesh->MeasureBounds(d, grouped);
    mesh->vertexBuffer_ =
        GpuBuffer::Create(GpuBuffer::Kind::Vertex, d.vertices.data(), d.vertices.size() * sizeof(MeshVertex));
    if (!mesh->vertexBuffer_) {
        return nullptr;
    }
    // With no face to draw, indexBuffer_ stays null and the mesh is still valid for ray tests.
    if (!grouped.empty()) {
        mesh->indexBuffer_ =
            GpuBuffer::Create(GpuBuffer::Kind::Index16, grouped.data(), grouped.size() * sizeof(std::uint16_t));
        if (!mesh->indexBuffer_) {
            return nullptr;
        }
    }
    return mesh;
}

bool GpuMesh::Takes(const Chunk& chunk, const Frustum* within, const Frustum* split, bool meeting) const {
    if (within && !within->Meets(chunk.box)) return false;
    // Without split, meeting has no effect. Two draws with the same volumes and opposite meeting
    // values take each chunk inside within exactly once.
    return !split || split->Meets(chunk.box) == meeting;
}

void GpuMesh::DrawSubset(Device& device, std::uint32_t subset, const Frustum* within, const Frustum* split,
                         bool meeting) const {
    // This also keeps a null indexBuffer_ from being dereferenced below, because without grouped
    // indices every subset has zero faces.
    if (subset >= subsets_.size() || subsets_[subset].faceCount == 0) {
        return;
    }
    device.SetVertexFormat(VertexFormat::PositionNormalTex1);
    const SubsetRange& range = subsets_[subset];
    // Neighbouring chunks that are taken go in one draw.
    std::uint32_t first = 0, faces = 0;
    // Draws the run collected so far and resets it. For chunks of 500, 400 and 300 faces at the
    // start of the buffer, refusing the second gives two draws, from index 0 and index 2700;
    // taking all gives one draw of 1200 faces.
    const auto flush = [&] {
        if (faces == 0) return;
        device.DrawIndexedPrimitive(PrimitiveType::TriangleList, *vertexBuffer_, sizeof(MeshVertex), *indexBuffer_, 0,
                                    first, faces);
        faces = 0;
    };
    for (std::uint32_t i = range.firstChunk; i < range.firstChunk + range.chunkCount; ++i) {
        const Chunk& chunk = chunks_[i];
        if (!Takes(chunk, within, split, meeting)) {
            flush();
            continue;
        }
        if (faces == 0) first = chunk.firstIndex;
        faces += chunk.faceCount;
    }
    // The last run has no refused chunk after it to trigger its draw.
    flush();
}

bool GpuMesh::SubsetMeets(std::uint32_t subset, const Frustum& volume) const {
    if (subset >= subsets_.size()) return false;
    const SubsetRange& range = subsets_[subset];
    for (std::uint32_t i = range.firstChunk; i < range.firstChunk + range.chunkCount; ++i) {
        // Tests chunk boxes, not faces, so true does not prove that a face lies in the volume.
        if (volume.Meets(chunks_[i].box)) return true;
    }
    return false;
}

RayHit IntersectMesh(const GpuMesh* mesh, const Vec3& origin, const Vec3& direction) {
    // A default RayHit is also what the tree returns for a ray that hits nothing.
    return mesh ? mesh->Intersect(origin, direction) : RayHit{};
}

}  // namespace plat
