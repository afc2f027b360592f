// A mesh as the game draws and ray-tests it, in ordinary memory: one vertex layout (position, normal, one texture
// coordinate: 32 bytes), 16-bit indices three per face, one material index per face and the material records.
// Face order is the order the file gives (n-gons already split into fans), so a face index reported by a ray test
// names the same face everywhere. Filled by the .x reader; uploaded and ray-tested by GpuMesh.
#pragma once

#include "platform/gfx/GfxTypes.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};
static_assert(sizeof(MeshVertex) == 32, "the game's mesh vertex is 32 bytes");

struct MeshMaterial {
    ColorValue diffuse;
    ColorValue ambient;
    ColorValue specular;
    ColorValue emissive;
    float power = 0.0f;
    std::string textureFile;  // as written in the file, no directory added; empty when the material names none
};

// The largest vertex count that 16-bit indices can address.
inline constexpr std::size_t kMaxMeshVertices = 65535;
// The material index of faces whose mesh part had no material list: such faces belong to no subset and are never
// drawn, but they are still ray-tested.
inline constexpr std::uint32_t kNoMaterial = 0xFFFFFFFFu;

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;        // three per face
    std::vector<std::uint32_t> faceMaterials;  // one per face: an index into materials, or kNoMaterial
    std::vector<MeshMaterial> materials;       // subset i is material i

    std::size_t FaceCount() const { return faceMaterials.size(); }
};

struct BoundingBox {
    Vec3 min;
    Vec3 max;
};

// The box around every vertex; all zero for a mesh without vertices.
BoundingBox ComputeBoundingBox(const MeshData& mesh);

}  // namespace plat
