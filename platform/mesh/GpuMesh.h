// A mesh ready to draw and to ray-test: its vertices and indices in static GPU buffers (the indices regrouped by
// subset so that each subset is one draw) and its ray tree, both made once here from the MeshData. No CPU copy
// of the vertices stays behind: the ray tree holds what the ray test reads, and whoever needs the faces
// themselves (the game's triangle list) takes them from the MeshData before it goes.
// Made on any thread (the loading thread makes most of them); drawn on the drawing thread.
//
// For culling, a mesh knows its bounds: a sphere around all its vertices and the shell between the nearest
// and farthest of its faces from the sphere's centre. A large subset is split into chunks of neighbouring faces
// (a grid over the mesh's two widest axes), each with its own box, so that a draw can leave out the chunks
// outside a pass's volume; a subset's chunks lie one after another in the index buffer, and a draw of every
// chunk is one draw of the whole subset as before.
#pragma once

#include "platform/gfx/Device.h"
#include "platform/gfx/GpuResources.h"
#include "platform/math/Frustum.h"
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

    // Subsets with more faces than this are split into chunks of about this many.
    static constexpr std::uint32_t kChunkFaces = 512;

    // Draws the faces of material `subset` with the device's current state and program (an effect pass);
    // nothing for a subset without faces. With `within`, only the chunks whose box meets it; with `split` as
    // well, of those only the ones whose box meets `split` (`meeting` true) or misses it (false).
    void DrawSubset(Device& device, std::uint32_t subset, const Frustum* within = nullptr,
                    const Frustum* split = nullptr, bool meeting = true) const;
    // Whether any chunk of `subset` meets `volume`.
    bool SubsetMeets(std::uint32_t subset, const Frustum& volume) const;

    // Around every vertex of the faces drawn.
    const Sphere& Bounds() const { return bounds_; }
    // The distance from the bounds' centre to the nearest point of any face drawn.
    float InnerRadius() const { return innerRadius_; }
    std::uint32_t ChunkCount() const { return static_cast<std::uint32_t>(chunks_.size()); }

    RayHit Intersect(const Vec3& origin, const Vec3& direction) const { return tree_.Intersect(origin, direction); }

private:
    struct SubsetRange {
        std::uint32_t firstIndex = 0;
        std::uint32_t faceCount = 0;
        std::uint32_t firstChunk = 0;
        std::uint32_t chunkCount = 0;
    };
    struct Chunk {
        std::uint32_t firstIndex = 0;
        std::uint32_t faceCount = 0;
        Box box;
    };

    explicit GpuMesh(const MeshData& data);
    // Places the faces of each subset chunk by chunk into `grouped` and fills subsets_ and chunks_.
    void GroupFaces(const MeshData& data, std::vector<std::uint16_t>& grouped);
    void MeasureBounds(const MeshData& data, const std::vector<std::uint16_t>& grouped);
    bool Takes(const Chunk& chunk, const Frustum* within, const Frustum* split, bool meeting) const;

    std::uint32_t faceCount_ = 0;
    std::uint32_t vertexCount_ = 0;
    MeshRayTree tree_;
    std::vector<SubsetRange> subsets_;  // one per material
    std::vector<Chunk> chunks_;         // subset 0's, then subset 1's, ...
    Sphere bounds_;
    float innerRadius_ = 0.0f;
    std::shared_ptr<GpuBuffer> vertexBuffer_;
    std::shared_ptr<GpuBuffer> indexBuffer_;
};

// The ray test the game's hit tests use: no hit for a null mesh (a mesh that failed to load).
RayHit IntersectMesh(const GpuMesh* mesh, const Vec3& origin, const Vec3& direction);

}  // namespace plat
