/*
 * Turns data tables and .x meshes into values the checks can compare. Text passes from Entries
 * through Fields into ReadVehicleData, while LoadMesh fills a MeshData that the ray, bounds and
 * distance helpers then measure. Failures come back in the results: an unopened table gives no
 * entries, a failed mesh load leaves ok false, and a missed ray gives a negative distance or
 * false, so callers check these before using the numbers.
 */
#include "MeshContent.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/util/SplitString.h"
#include "platform/mesh/XFile.h"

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
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool FileExistsExactCase(const std::string& path) {
    // The file system here is case-sensitive, so a plain lookup checks the exact spelling (the game's own
    // fallback that ignores case is exactly what this must not rely on).
    std::error_code error;
    // The error_code overload returns false for a missing path instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

LoadedMesh LoadMesh(const std::string& path, const plat::Matrix& world) {
    LoadedMesh out;
    out.ok = plat::LoadXFile(path, out.data, out.error);
    for (plat::MeshVertex& v : out.data.vertices) {
        v.position = plat::TransformCoord(v.position, world);
        // A scale in the world matrix changes the length of a normal, so each one is brought back
        // to unit length after the transform.
        v.normal = plat::Normalize(plat::TransformNormal(v.normal, world));
    }
    return out;
}

float RayDistance(const plat::MeshData& mesh, const plat::Vec3& origin, const plat::Vec3& direction) {
    const plat::RayHit hit = plat::IntersectFacesBruteForce(mesh.vertices, mesh.indices, origin, direction);
    return hit.hit ? hit.distance : -1.0f;
}

plat::BoundingBox Bounds(const plat::MeshData& mesh) { return plat::ComputeBoundingBox(mesh); }

float FarthestFrom(const plat::MeshData& mesh, const plat::Vec3& point) {
    float farthest = 0;
    for (const plat::MeshVertex& v : mesh.vertices) farthest = std::fmax(farthest, plat::Length(v.position - point));
    return farthest;
}

bool Ground::HeightAt(float x, float z, float& height) const {
    const plat::RayHit hit = tree_.Intersect({x, 500, z}, {0, -1, 0});
    if (!hit.hit) return false;
    // The direction has unit length, so the distance is the drop from y 500: a hit at distance 488
    // means a height of 12. On a miss height keeps the caller's value.
    height = 500 - hit.distance;
    return true;
}

VehicleData ReadVehicleData(const std::string& path) {
    VehicleData data;
    for (const std::string& entry : Entries(path)) {
        const std::vector<std::string> fields = Fields(entry, ":");
        if (fields.size() < 2) continue;
        // "mesh:body=a.x" splits into mesh and body=a.x, and the second part into the key body and
        // the value a.x. A repeated key overwrites the earlier one.
        const std::vector<std::string> value = Fields(fields[1], "=");
        if (fields[0] == "mesh" && value.size() >= 2) data.meshes[value[0]] = value[1];
        if (fields[0] == "tex" && value.size() >= 2) data.textures[value[0]] = value[1];
        if (fields[0] == "offset" && value.size() >= 2) {
            const std::vector<std::string> numbers = Fields(value[1], ",");
            // Empty fields are dropped, so "1,,3" yields only two numbers and the offset is
            // skipped rather than stored with its parts shifted.
            if (numbers.size() >= 3) {
                data.offsets[value[0]] = {std::strtof(numbers[0].c_str(), nullptr),
                                          std::strtof(numbers[1].c_str(), nullptr),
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
