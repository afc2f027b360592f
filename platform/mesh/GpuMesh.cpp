// Upload of a mesh and its draw by subset.
#include "platform/mesh/GpuMesh.h"

#include <algorithm>

namespace plat {

GpuMesh::GpuMesh(const MeshData& data)
    : faceCount_(static_cast<std::uint32_t>(data.FaceCount())),
      vertexCount_(static_cast<std::uint32_t>(data.vertices.size())),
      tree_(data.vertices, data.indices) {}

std::unique_ptr<GpuMesh> GpuMesh::Create(const MeshData& d) {
    std::unique_ptr<GpuMesh> mesh(new GpuMesh(d));
    // The GPU copy of the indices lists subset 0's faces first, then subset 1's, each in face order; faces
    // without a material are left out (nothing draws them).
    // One pass counts the faces of each subset, a second places them, so loading stays linear in the faces.
    std::vector<SubsetRange>& subsets = mesh->subsets_;
    subsets.resize(d.materials.size());
    for (std::uint32_t material : d.faceMaterials)
        if (material < subsets.size()) ++subsets[material].faceCount;
    std::uint32_t placed = 0;
    for (SubsetRange& range : subsets) {
        range.firstIndex = placed;
        placed += range.faceCount * 3;
    }
    std::vector<std::uint16_t> grouped(placed);
    std::vector<std::uint32_t> next(subsets.size());
    for (std::size_t i = 0; i < subsets.size(); ++i) next[i] = subsets[i].firstIndex;
    for (std::size_t face = 0; face < d.FaceCount(); ++face) {
        const std::uint32_t material = d.faceMaterials[face];
        if (material >= subsets.size()) continue;
        std::copy_n(d.indices.begin() + static_cast<std::ptrdiff_t>(face * 3), 3, grouped.begin() + next[material]);
        next[material] += 3;
    }
    mesh->vertexBuffer_ =
        GpuBuffer::Create(GpuBuffer::Kind::Vertex, d.vertices.data(), d.vertices.size() * sizeof(MeshVertex));
    if (!mesh->vertexBuffer_) {
        return nullptr;
    }
    if (!grouped.empty()) {
        mesh->indexBuffer_ =
            GpuBuffer::Create(GpuBuffer::Kind::Index16, grouped.data(), grouped.size() * sizeof(std::uint16_t));
        if (!mesh->indexBuffer_) {
            return nullptr;
        }
    }
    return mesh;
}

void GpuMesh::DrawSubset(Device& device, std::uint32_t subset) const {
    if (subset >= subsets_.size() || subsets_[subset].faceCount == 0) {
        return;
    }
    device.SetVertexFormat(VertexFormat::PositionNormalTex1);
    device.DrawIndexedPrimitive(PrimitiveType::TriangleList, *vertexBuffer_, sizeof(MeshVertex), *indexBuffer_, 0,
                                subsets_[subset].firstIndex, subsets_[subset].faceCount);
}

RayHit IntersectMesh(const GpuMesh* mesh, const Vec3& origin, const Vec3& direction) {
    return mesh ? mesh->Intersect(origin, direction) : RayHit{};
}

}  // namespace plat
