// Every mesh under data/ as the game needs it: readable, at most 65535 vertices, at least one material with
// every face assigned, normals and texture coordinates indexed like the positions, textures present in the
// mesh's own folder at power-of-two sizes, and fronts wound outward (clockwise seen from the front).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "XMeshText.h"
#include "mesh_content.h"
#include "platform/gfx/ImageDecoder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> MeshFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator("data")) {
    if (entry.is_regular_file() && entry.path().extension() == ".x") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

plat::Vec3 Position(const meshgen::XMesh& m, unsigned i) {
  return {m.positions[i][0], m.positions[i][1], m.positions[i][2]};
}

plat::Vec3 FaceNormal(const meshgen::XMesh& m, const std::array<unsigned, 3>& f) {
  const plat::Vec3 p0 = Position(m, f[0]);
  return plat::Cross(Position(m, f[1]) - p0, Position(m, f[2]) - p0);
}

bool IsPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

TEST(MeshFiles, EveryMeshIsWellFormed) {
  const std::vector<std::string> files = MeshFiles();
  ASSERT_FALSE(files.empty());
  std::map<std::string, bool> textures_checked;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    meshgen::XMesh m;
    std::string error;
    ASSERT_TRUE(meshgen::ReadXMesh(file, m, error)) << error;
    EXPECT_LE(m.positions.size(), 65535u);
    EXPECT_FALSE(m.faces.empty());
    EXPECT_EQ(m.normals.size(), m.positions.size());
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    EXPECT_EQ(m.normal_faces, m.faces) << "normals are indexed exactly like the positions";
    ASSERT_GE(m.materials.size(), 1u) << "a mesh without a material draws nothing";
    ASSERT_EQ(m.face_materials.size(), m.faces.size());
    for (unsigned mat : m.face_materials) ASSERT_LT(mat, m.materials.size());
    for (const auto& f : m.faces) {
      for (unsigned i : f) ASSERT_LT(i, m.positions.size());
    }
    for (const meshgen::XMaterial& material : m.materials) {
      EXPECT_FLOAT_EQ(material.diffuse[3], 1.0f);
      if (material.texture.empty()) continue;
      EXPECT_EQ(material.texture.find_first_of("/\\"), std::string::npos) << "a plain name in the mesh's folder";
      const std::string path = (fs::path(file).parent_path() / material.texture).string();
      if (textures_checked.count(path)) continue;
      textures_checked[path] = true;
      ASSERT_TRUE(mesh_test::FileExistsExactCase(path)) << path;
      const std::string bytes = mesh_test::ReadBytes(path);
      plat::DecodedImage image;
      ASSERT_TRUE(plat::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &error))
          << path << ": " << error;
      EXPECT_TRUE(IsPowerOfTwo(image.info.width) && IsPowerOfTwo(image.info.height))
          << path << " is stretched to a power of two";
    }
  }
}

// Fronts face outward: ground faces up, the sky faces its centre, every other mesh encloses a positive volume
// (a mesh wound the wrong way round encloses a negative one, and the game would cull its outside).
TEST(MeshFiles, FrontsFaceOutward) {
  for (const std::string& file : MeshFiles()) {
    SCOPED_TRACE(file);
    meshgen::XMesh m;
    std::string error;
    ASSERT_TRUE(meshgen::ReadXMesh(file, m, error)) << error;
    const bool ground = file.find("map/terrain/") != std::string::npos;
    const bool sky = fs::path(file).filename() == "sky.x" || fs::path(file).filename() == "Sky.x";
    double volume = 0;
    size_t wrong = 0;
    for (const auto& f : m.faces) {
      const plat::Vec3 n = FaceNormal(m, f);
      if (ground && n.y <= 0) ++wrong;
      if (sky && plat::Dot(n, Position(m, f[0])) >= 0) ++wrong;
      volume += plat::Dot(Position(m, f[0]), plat::Cross(Position(m, f[1]), Position(m, f[2])));
    }
    EXPECT_EQ(wrong, 0u);
    if (!ground && !sky) {
      EXPECT_GT(volume, 0.0);
    }
  }
}

}  // namespace
