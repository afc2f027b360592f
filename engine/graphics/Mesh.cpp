// Mesh loading: the .x reader, the material textures from the mesh's folder, the GPU copy and the triangle copy.
#include "engine/graphics/Mesh.h"

#include "platform/log/Log.h"
#include "platform/mesh/XFile.h"

#include <map>
#include <memory>
#include <mutex>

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

// The meshes' textures, shared by file: a picture that many meshes name (a stage's timber, its rock) is loaded
// once while any mesh holds it. Meshes load on the loading thread and are released on either thread.
struct SharedTexture {
    std::weak_ptr<plat::GpuTexture> texture;
    std::weak_ptr<plat::Surface> surface;
    plat::ImageInfo imageInfo;
    plat::Rect rect;
};

void LoadShared(Texture& into, const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, SharedTexture> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    SharedTexture& shared = loaded[path];
    if (std::shared_ptr<plat::GpuTexture> texture = shared.texture.lock()) {
        into.texture = std::move(texture);
        into.surface = shared.surface.lock();
        into.imageInfo = shared.imageInfo;
        into.rect = shared.rect;
        into.path = path;
        return;
    }
    // Meshes keep their textures at power-of-two sizes.
    into.Load(path, false);
    shared = {into.texture, into.surface, into.imageInfo, into.rect};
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
        if (!materials[i].textureFile.empty()) LoadShared(textures[i], directory + materials[i].textureFile);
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
