// A small reader for the text .x files the generator writes (one Mesh with normals, texture coordinates and a
// material list). The preview renderer and the content checks use it to look at the files as written.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace meshgen {

struct XMaterial {
  std::array<float, 4> diffuse{};
  float power = 0;
  std::array<float, 3> specular{}, emissive{};
  std::string texture;
};

struct XMesh {
  std::vector<std::array<float, 3>> positions, normals;
  std::vector<std::array<float, 2>> uvs;
  std::vector<std::array<unsigned, 3>> faces, normal_faces;
  std::vector<unsigned> face_materials;
  std::vector<XMaterial> materials;
};

// Parses the file; on failure returns false and says why in `error`.
bool ReadXMesh(const std::string& path, XMesh& mesh, std::string& error);

}  // namespace meshgen
