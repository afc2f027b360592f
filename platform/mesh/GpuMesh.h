// A mesh ready to draw and to ray-test: its vertices and indices in static GPU buffers (the indices regrouped by
// subset so that each subset is one draw) and its ray tree, both made once here from the MeshData. No CPU copy
// of the vertices stays behind: the ray tree holds what the ray test reads, and whoever needs the faces
// themselves (the game's triangle list) takes them from the MeshData before it goes.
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
    static std::unique_ptr<GpuMesh> Create(const MeshData& data);

    std::uint32_t FaceCount() const { return m_faceCount; }
    std::uint32_t VertexCount() const { return m_vertexCount; }

    // Draws the faces of material `subset` with the device's current state and program (an effect pass);
    // nothing for a subset without faces.
    void DrawSubset(Device& device, std::uint32_t subset) const;

    RayHit Intersect(const Vec3& origin, const Vec3& direction) const { return m_tree.Intersect(origin, direction); }

private:
    struct SubsetRange {
        std::uint32_t firstIndex = 0;
        std::uint32_t faceCount = 0;
    };

    explicit GpuMesh(const MeshData& data);

    std::uint32_t m_faceCount = 0;
    std::uint32_t m_vertexCount = 0;
    MeshRayTree m_tree;
    std::vector<SubsetRange> m_subsets;  // one per material
    std::shared_ptr<GpuBuffer> m_vertexBuffer;
    std::shared_ptr<GpuBuffer> m_indexBuffer;
};

// The ray test the game's hit tests use: no hit for a null mesh (a mesh that failed to load).
RayHit IntersectMesh(const GpuMesh* mesh, const Vec3& origin, const Vec3& direction);

}  // namespace plat
