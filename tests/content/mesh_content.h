// Helpers of the mesh and table checks: reading the data tables entry by entry as the game does, loading the
// generated meshes, and casting rays at them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "XMeshText.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace mesh_test {

// The white-space separated entries of a data file (empty when it cannot be opened).
std::vector<std::string> Entries(const std::string& path);
// SplitString with the game's rule (empty fields dropped).
std::vector<std::string> Fields(const std::string& entry, const std::string& delimiter);
std::string ReadBytes(const std::string& path);
bool FileExistsExactCase(const std::string& path);

struct Triangle {
  plat::Vec3 p[3];
};

// A mesh's triangles in its own frame, placed by a world matrix when asked.
struct MeshTriangles {
  std::vector<Triangle> triangles;
  bool ok = false;
  std::string error;
};
MeshTriangles LoadTriangles(const std::string& path, const plat::Matrix& world = plat::MatrixIdentity());

// Two-sided ray test; the nearest hit distance along a unit direction, or a negative value.
float RayHit(const std::vector<Triangle>& triangles, const plat::Vec3& origin, const plat::Vec3& direction);

// Height queries over a ground mesh: a downward ray from y 500, with the triangles bucketed for speed.
class Ground {
 public:
  explicit Ground(const std::vector<Triangle>& triangles);
  // The height of the first surface below y 500 at (x, z); false when the ray misses.
  bool HeightAt(float x, float z, float& height) const;

 private:
  static constexpr float kCell = 64;
  std::map<std::pair<int, int>, std::vector<size_t>> buckets_;
  std::vector<Triangle> triangles_;
};

struct VehicleData {
  std::map<std::string, std::string> meshes, textures;
  std::map<std::string, plat::Vec3> offsets;
  float height = 0, collradius = 0, sphereradius = 0;
};
VehicleData ReadVehicleData(const std::string& path);

}  // namespace mesh_test
