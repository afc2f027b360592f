// Feeds arbitrary bytes to the .x reader. Any crash, out-of-bounds access, undefined behaviour or allocation
// beyond libFuzzer's limit is a finding; a successful read must also give a mesh the game can use as it is.
#include "platform/mesh/MeshRayTree.h"
#include "platform/mesh/XFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::MeshData mesh;
    std::string error;
    if (!plat::ReadXFile(std::string_view(reinterpret_cast<const char*>(data), size), mesh, error)) {
        return 0;
    }
    const bool shaped = mesh.vertices.size() <= plat::kMaxMeshVertices && mesh.indices.size() == mesh.FaceCount() * 3;
    if (!shaped) {
        std::abort();
    }
    for (std::uint16_t index : mesh.indices) {
        if (index >= mesh.vertices.size()) {
            std::abort();
        }
    }
    for (std::uint32_t material : mesh.faceMaterials) {
        if (material != plat::kNoMaterial && material >= mesh.materials.size()) {
            std::abort();
        }
    }
    // The ray tree over whatever the reader accepted must build and answer as the brute-force search does.
    const plat::MeshRayTree tree(mesh.vertices, mesh.indices);
    const plat::Vec3 origin{0.25f, 100.0f, 0.25f};
    const plat::Vec3 down{0.0f, -1.0f, 0.0f};
    const plat::RayHit a = tree.Intersect(origin, down);
    const plat::RayHit b = plat::IntersectFacesBruteForce(mesh.vertices, mesh.indices, origin, down);
    if (a.hit != b.hit || (a.hit && (a.face != b.face || a.distance != b.distance))) {
        std::abort();
    }
    return 0;
}
