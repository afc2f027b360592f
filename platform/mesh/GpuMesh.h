// A mesh ready to draw and to ray-test: the MeshData in ordinary memory, its vertices and indices in static GPU
// buffers (the indices regrouped by subset so that each subset is one draw), and its ray tree, built once here.
// Made on any thread (the loading thread makes most of them); drawn on the drawing thread.
#pragma once

#include "platform/gfx/Device.h"
#include "platform/gfx/GpuResources.h"
#include "platform/mesh/MeshData.h"
#include "platform/mesh/MeshRayTree.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class GpuMesh {
public:
    // Null when the GPU buffers cannot be made (no graphics device).
    static std::unique_ptr<GpuMesh> Create(MeshData data);

    const MeshData& Data() const { return m_data; }
    std::uint32_t FaceCount() const { return static_cast<std::uint32_t>(m_data.FaceCount()); }
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(m_data.vertices.size()); }

    // Draws the faces of material `subset` with the device's current state and program (an effect pass);
    // nothing for a subset without faces.
    void DrawSubset(Device& device, std::uint32_t subset) const;

    RayHit Intersect(const Vec3& origin, const Vec3& direction) const { return m_tree.Intersect(origin, direction); }

private:
    struct SubsetRange {
        std::uint32_t firstIndex = 0;
        std::uint32_t faceCount = 0;
    };

    explicit GpuMesh(MeshData data);

    MeshData m_data;
    MeshRayTree m_tree;
    std::vector<SubsetRange> m_subsets;  // one per material
    std::shared_ptr<GpuBuffer> m_vertexBuffer;
    std::shared_ptr<GpuBuffer> m_indexBuffer;
};

// The ray test the game's hit tests use: no hit for a null mesh (a mesh that failed to load).
RayHit IntersectMesh(const GpuMesh* mesh, const Vec3& origin, const Vec3& direction);

}  // namespace plat
