// Mesh loading: the .x reader, the material textures from the mesh's folder, the GPU copy and the triangle copy.
#include "engine/graphics/Mesh.h"

#include "platform/log/Log.h"
#include "platform/mesh/XFile.h"

namespace {

// Both separators count, as in the game's data paths written for a case-insensitive system.
std::size_t DirectoryLength(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Says once per path why the mesh did not load.
bool Fail(const std::string& path, const char* reason) {
    plat::LogOnce(plat::LogLevel::Warning, "engine", path, "cannot load the mesh %s: %s", path.c_str(), reason);
    return false;
}

}  // namespace

Mesh::~Mesh() { Release(); }

bool Mesh::Load(const std::string& path) {
    Release();
    const std::size_t directoryLength = DirectoryLength(path);
    const std::string directory = path.substr(0, directoryLength);
    name = path.substr(directoryLength);

    plat::MeshData data;
    std::string error;
    if (!plat::LoadXFile(path, data, error)) {
        return Fail(path, error.c_str());
    }
    materialCount = static_cast<std::uint32_t>(data.materials.size());
    textures = std::vector<Texture>(materialCount);
    materials = data.materials;
    for (std::uint32_t i = 0; i < materialCount; ++i) {
        materials[i].ambient = materials[i].diffuse;
        // Meshes keep their textures at power-of-two sizes.
        if (!materials[i].textureFile.empty()) {
            textures[i].Load(directory + materials[i].textureFile, false);
        }
    }

    mesh = plat::GpuMesh::Create(data);
    if (!mesh) {
        return Fail(path, "no GPU mesh could be made of it");
    }
    faceCount = mesh->FaceCount();
    vertexCount = mesh->VertexCount();

    // The one copy of the faces in ordinary memory; the file's own arrays go when this returns.
    triangles.reserve(faceCount);
    for (std::uint32_t face = 0; face < faceCount; ++face) {
        MESH_TRIANGLE triangle;
        for (int k = 0; k < 3; ++k) {
            triangle.vertex[k] = data.vertices[data.indices[face * 3 + k]];
        }
        triangles.push_back(triangle);
    }
    return true;
}

void Mesh::Release() {
    materialCount = 0;
    textures.clear();
    materials.clear();
    mesh.reset();
    faceCount = 0;
    vertexCount = 0;
    triangles.clear();
    name.clear();
}
