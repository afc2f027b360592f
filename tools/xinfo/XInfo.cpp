// vordane-xinfo FILE.x: loads one mesh through the game's .x reader and prints, one per line, the material count,
// the face count, the vertex count, each material's texture file name (or none) and the bounding box. Exits with
// status 1 and a one-line message when the file does not load. For checking .x files by hand.
#include "platform/log/Log.h"
#include "platform/mesh/MeshData.h"
#include "platform/mesh/XFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        plat::LogError("xinfo", "usage: vordane-xinfo FILE.x");
        return 2;
    }
    plat::MeshData mesh;
    std::string error;
    if (!plat::LoadXFile(argv[1], mesh, error)) {
        plat::LogError("xinfo", "%s: %s", argv[1], error.c_str());
        return 1;
    }
    std::printf("materials %zu\n", mesh.materials.size());
    std::printf("faces %zu\n", mesh.FaceCount());
    std::printf("vertices %zu\n", mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.materials.size(); ++i) {
        const std::string& texture = mesh.materials[i].textureFile;
        std::printf("material %zu texture %s\n", i, texture.empty() ? "none" : texture.c_str());
    }
    const plat::BoundingBox box = plat::ComputeBoundingBox(mesh);
    std::printf("bounds %g %g %g %g %g %g\n", box.min.x, box.min.y, box.min.z, box.max.x, box.max.y, box.max.z);
    return 0;
}
