// Helpers of the mesh and table checks: reading the data tables entry by entry as the game does, loading the
// generated meshes through the game's own .x reader, and casting rays at them with the game's ray test.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/mesh/MeshData.h"
#include "platform/mesh/MeshRayTree.h"

namespace mesh_test {

// The white-space separated entries of a data file (empty when it cannot be opened).
std::vector<std::string> Entries(const std::string& path);
// SplitString with the game's rule (empty fields dropped).
std::vector<std::string> Fields(const std::string& entry, const std::string& delimiter);
std::string ReadBytes(const std::string& path);
bool FileExistsExactCase(const std::string& path);

// A mesh read by the game's reader, its vertices optionally placed by a world matrix (row vectors).
struct LoadedMesh {
    plat::MeshData data;
    bool ok = false;
    std::string error;
};
LoadedMesh LoadMesh(const std::string& path, const plat::Matrix& world = plat::MatrixIdentity());

// The nearest two-sided hit along a unit direction (the game's brute-force ray test), or a negative distance.
float RayDistance(const plat::MeshData& mesh, const plat::Vec3& origin, const plat::Vec3& direction);

// The corners of the mesh's bounding box and the largest distance of any vertex from a point.
plat::BoundingBox Bounds(const plat::MeshData& mesh);
float FarthestFrom(const plat::MeshData& mesh, const plat::Vec3& point);

// Height queries over a ground mesh, as the game drops objects onto it: a ray from y 500 straight down.
class Ground {
public:
    explicit Ground(const plat::MeshData& mesh) : mesh_(mesh), tree_(mesh_.vertices, mesh_.indices) {}
    // The height of the first surface below y 500 at (x, z); false when the ray misses.
    bool HeightAt(float x, float z, float& height) const;

private:
    plat::MeshData mesh_;
    plat::MeshRayTree tree_;
};

struct VehicleData {
    std::map<std::string, std::string> meshes, textures;
    std::map<std::string, plat::Vec3> offsets;
    float height = 0, collradius = 0, sphereradius = 0;
};
VehicleData ReadVehicleData(const std::string& path);

}  // namespace mesh_test
