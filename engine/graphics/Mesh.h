// Mesh: a model loaded from a .x file, in one vertex layout (position, normal, one texture coordinate), with one
// material and one texture per subset and every triangle in ordinary memory (the mesh's only CPU copy of its
// vertices), so that the hit tests read face positions and normals without touching GPU buffers. Drawn through ToonShader or ShadowMap; ray-tested through
// plat::IntersectMesh on `mesh`.
#pragma once

#include "engine/graphics/Texture.h"
#include "platform/mesh/GpuMesh.h"
#include "platform/mesh/MeshData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One face: its three vertices in index order, exactly the vertex layout of the mesh.
struct MESH_TRIANGLE {
    plat::MeshVertex vertex[3];
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Loads the .x file at `path` (releasing what the record held); each material's texture comes from the
    // mesh's own folder (a texture that does not load leaves that subset's texture empty and the mesh loads).
    // False when the file does not load or the mesh cannot be made; the record is then partly filled (the name
    // is set either way). Each failing path, mesh or texture, is logged once with its reason.
    bool Load(const std::string& path);
    // Back to empty; the triangle array keeps its storage.
    void Release();

    std::unique_ptr<plat::GpuMesh> mesh;        // null when empty
    std::vector<Texture> textures;              // one per material; empty Texture when it has none
    std::vector<plat::MeshMaterial> materials;  // the file's materials, ambient replaced by diffuse
    std::uint32_t materialCount = 0;            // = number of subsets
    std::uint32_t faceCount = 0;
    std::uint32_t vertexCount = 0;
    std::vector<MESH_TRIANGLE> triangles;  // one per face, in face order (ray tests report indices into it)
    std::string name;                      // file name with extension, no directory
};
