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

    std::uint32_t FaceCount() const { return faceCount_; }
    std::uint32_t VertexCount() const { return vertexCount_; }

    // Draws the faces of material `subset` with the device's current state and program (an effect pass);
    // nothing for a subset without faces.
    void DrawSubset(Device& device, std::uint32_t subset) const;

    RayHit Intersect(const Vec3& origin, const Vec3& direction) const { return tree_.Intersect(origin, direction); }

private:
    struct SubsetRange {
        std::uint32_t firstIndex = 0;
        std::uint32_t faceCount = 0;
    };

    explicit GpuMesh(const MeshData& data);

    std::uint32_t faceCount_ = 0;
    std::uint32_t vertexCount_ = 0;
    MeshRayTree tree_;
    std::vector<SubsetRange> subsets_;  // one per material
    std::shared_ptr<GpuBuffer> vertexBuffer_;
    std::shared_ptr<GpuBuffer> indexBuffer_;
};

// The ray test the game's hit tests use: no hit for a null mesh (a mesh that failed to load).
RayHit IntersectMesh(const GpuMesh* mesh, const Vec3& origin, const Vec3& direction);

}  // namespace plat
