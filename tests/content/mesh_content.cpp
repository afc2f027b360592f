/*
 * Turns files on disk into values the tests can check: tables into entries, fields and vehicle
 * records, and mesh files into placed triangles. ReadVehicleData works on what Entries and Fields
 * deliver, while Ground answers height queries through RayHit after narrowing the triangles to one
 * grid cell. The ray functions share one convention, that a negative distance means a miss.
 * LoadTriangles reports failure through ok and an error text, so callers check ok first.
 */
#include "mesh_content.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/util/SplitString.h"

namespace mesh_test {

std::vector<std::string> Entries(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> entries;
  std::string entry;
  while (file >> entry) entries.push_back(entry);
  return entries;
}

std::vector<std::string> Fields(const std::string& entry, const std::string& delimiter) {
  std::vector<std::string> fields;
  SplitString(fields, entry, delimiter);
  return fields;
}

std::string ReadBytes(const std::string& path) {
  // Binary mode keeps the bytes as stored, for the byte-for-byte comparisons. An unopened file
  // gives an empty string.
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool FileExistsExactCase(const std::string& path) {
  // The file system here is case-sensitive, so a plain lookup checks the exact spelling (the game's own
  // fallback that ignores case is exactly what this must not rely on).
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

MeshTriangles LoadTriangles(const std::string& path, const plat::Matrix& world) {
  MeshTriangles out;
  meshgen::XMesh mesh;
  if (!meshgen::ReadXMesh(path, mesh, out.error)) return out;
  for (const auto& face : mesh.faces) {
    Triangle t;
    for (int c = 0; c < 3; ++c) {
      // The index comes from the file, so it is checked before use. Triangles added earlier stay
      // in the result.
      if (face[c] >= mesh.positions.size()) {
        out.error = "face index out of range";
        return out;
      }
      const auto& p = mesh.positions[face[c]];
      t.p[c] = plat::TransformCoord({p[0], p[1], p[2]}, world);
    }
    out.triangles.push_back(t);
  }
  out.ok = true;
  return out;
}

namespace {

// Solves for the hit's barycentric u and v, leaving early once the point is outside. A triangle
// behind the origin gives its negative distance, which RayHit discards like the -1 of a miss.
float RayTriangle(const Triangle& t, const plat::Vec3& origin, const plat::Vec3& direction) {
  const plat::Vec3 e1 = t.p[1] - t.p[0], e2 = t.p[2] - t.p[0];
  const plat::Vec3 p = plat::Cross(direction, e2);
  const float det = plat::Dot(e1, p);
  // A parallel ray or a triangle without area would divide by almost 0; fabs keeps both facings
  // hittable.
  if (std::fabs(det) < 1e-12f) return -1;
  const float inv = 1.0f / det;
  const plat::Vec3 s = origin - t.p[0];
  const float u = plat::Dot(s, p) * inv;
  if (u < 0 || u > 1) return -1;
  const plat::Vec3 q = plat::Cross(s, e1);
  const float v = plat::Dot(direction, q) * inv;
  if (v < 0 || u + v > 1) return -1;
  return plat::Dot(e2, q) * inv;
}

}  // namespace

float RayHit(const std::vector<Triangle>& triangles, const plat::Vec3& origin, const plat::Vec3& direction) {
  float best = -1;
  for (const Triangle& t : triangles) {
    const float d = RayTriangle(t, origin, direction);
    if (d >= 0 && (best < 0 || d < best)) best = d;
  }
  return best;
}

Ground::Ground(const std::vector<Triangle>& triangles) : triangles_(triangles) {
  for (size_t i = 0; i < triangles_.size(); ++i) {
    const Triangle& t = triangles_[i];
    float lo_x = t.p[0].x, hi_x = t.p[0].x, lo_z = t.p[0].z, hi_z = t.p[0].z;
    for (const plat::Vec3& p : t.p) {
      lo_x = std::fmin(lo_x, p.x);
      hi_x = std::fmax(hi_x, p.x);
      lo_z = std::fmin(lo_z, p.z);
      hi_z = std::fmax(hi_z, p.z);
    }
    // The triangle goes into each cell its x/z bounding box touches, so a lookup needs one cell.
    // From x -10 to 70 that is cells -1, 0 and 1; a plain cast would put -10 into cell 0.
    for (int cx = static_cast<int>(std::floor(lo_x / kCell)); cx <= static_cast<int>(std::floor(hi_x / kCell)); ++cx) {
      for (int cz = static_cast<int>(std::floor(lo_z / kCell)); cz <= static_cast<int>(std::floor(hi_z / kCell)); ++cz) {
        buckets_[{cx, cz}].push_back(i);
      }
    }
  }
}

bool Ground::HeightAt(float x, float z, float& height) const {
  const auto it = buckets_.find({static_cast<int>(std::floor(x / kCell)), static_cast<int>(std::floor(z / kCell))});
  if (it == buckets_.end()) return false;
  std::vector<Triangle> nearby;
  for (size_t i : it->second) nearby.push_back(triangles_[i]);
  // The direction has length 1, so the distance is in world units: a surface at y 12 is hit at
  // 488, and 500 - 488 = 12.
  const float d = RayHit(nearby, {x, 500, z}, {0, -1, 0});
  if (d < 0) return false;
  height = 500 - d;
  return true;
}

// An entry such as offset:gun=1,2,3 splits at the colon, then at the equals sign, then at the
// commas. A repeated key overwrites the earlier value, and entries with too few parts are skipped.
VehicleData ReadVehicleData(const std::string& path) {
  VehicleData data;
  for (const std::string& entry : Entries(path)) {
    const std::vector<std::string> fields = Fields(entry, ":");
    if (fields.size() < 2) continue;
    const std::vector<std::string> value = Fields(fields[1], "=");
    if (fields[0] == "mesh" && value.size() >= 2) data.meshes[value[0]] = value[1];
    if (fields[0] == "tex" && value.size() >= 2) data.textures[value[0]] = value[1];
    if (fields[0] == "offset" && value.size() >= 2) {
      const std::vector<std::string> numbers = Fields(value[1], ",");
      if (numbers.size() >= 3) {
        data.offsets[value[0]] = {std::strtof(numbers[0].c_str(), nullptr), std::strtof(numbers[1].c_str(), nullptr),
                                  std::strtof(numbers[2].c_str(), nullptr)};
      }
    }
    if (fields[0] == "height") data.height = std::strtof(fields[1].c_str(), nullptr);
    if (fields[0] == "collradius") data.collradius = std::strtof(fields[1].c_str(), nullptr);
    if (fields[0] == "sphereradius") data.sphereradius = std::strtof(fields[1].c_str(), nullptr);
  }
  return data;
}

}  // namespace mesh_test
