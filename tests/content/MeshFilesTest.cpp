// Every mesh under data/ as the game needs it: read by the game's own .x reader, at most 65535 vertices, at
// least one material with every face assigned, textures present in the mesh's own folder at power-of-two sizes,
// and fronts wound outward (clockwise seen from the front).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "MeshContent.h"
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

bool IsPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

plat::Vec3 Corner(const plat::MeshData& m, size_t face, int corner) {
    return m.vertices[m.indices[face * 3 + corner]].position;
}

plat::Vec3 FaceNormal(const plat::MeshData& m, size_t face) {
    const plat::Vec3 p0 = Corner(m, face, 0);
    return plat::Cross(Corner(m, face, 1) - p0, Corner(m, face, 2) - p0);
}

TEST(MeshFiles, EveryMeshLoadsThroughTheGameReader) {
    const std::vector<std::string> files = MeshFiles();
    ASSERT_FALSE(files.empty());
    std::map<std::string, bool> textures_checked;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const mesh_test::LoadedMesh mesh = mesh_test::LoadMesh(file);
        ASSERT_TRUE(mesh.ok) << mesh.error;
        const plat::MeshData& m = mesh.data;
        EXPECT_LE(m.vertices.size(), plat::kMaxMeshVertices);
        EXPECT_GT(m.FaceCount(), 0u);
        ASSERT_GE(m.materials.size(), 1u) << "a mesh without a material draws nothing";
        for (uint32_t mat : m.faceMaterials) ASSERT_LT(mat, m.materials.size()) << "every face belongs to a subset";
        for (const plat::MeshMaterial& material : m.materials) {
            EXPECT_FLOAT_EQ(material.diffuse.a, 1.0f) << "blending is always on";
            if (material.textureFile.empty()) continue;
            EXPECT_EQ(material.textureFile.find_first_of("/\\"), std::string::npos)
                << "a plain name in the mesh's folder";
            const std::string path = (fs::path(file).parent_path() / material.textureFile).string();
            if (textures_checked.count(path)) continue;
            textures_checked[path] = true;
            ASSERT_TRUE(mesh_test::FileExistsExactCase(path)) << path;
            const std::string bytes = mesh_test::ReadBytes(path);
            plat::DecodedImage image;
            std::string error;
            ASSERT_TRUE(plat::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image, &error))
                << path << ": " << error;
            EXPECT_TRUE(IsPowerOfTwo(image.info.width) && IsPowerOfTwo(image.info.height))
                << path << " would be stretched to a power of two";
        }
    }
}

// Fronts face outward: ground faces up, the sky faces its centre, every other mesh encloses a positive volume
// (a mesh wound the wrong way round encloses a negative one, and the game would cull its outside).
TEST(MeshFiles, FrontsFaceOutward) {
    for (const std::string& file : MeshFiles()) {
        SCOPED_TRACE(file);
        const mesh_test::LoadedMesh mesh = mesh_test::LoadMesh(file);
        ASSERT_TRUE(mesh.ok) << mesh.error;
        const plat::MeshData& m = mesh.data;
        const bool ground = file.find("map/terrain/") != std::string::npos;
        const bool sky = fs::path(file).filename() == "sky.x" || fs::path(file).filename() == "Sky.x";
        double volume = 0;
        size_t wrong = 0;
        for (size_t f = 0; f < m.FaceCount(); ++f) {
            const plat::Vec3 n = FaceNormal(m, f);
            if (ground && n.y <= 0) ++wrong;
            if (sky && plat::Dot(n, Corner(m, f, 0)) >= 0) ++wrong;
            volume += plat::Dot(Corner(m, f, 0), plat::Cross(Corner(m, f, 1), Corner(m, f, 2)));
        }
        EXPECT_EQ(wrong, 0u);
        if (!ground && !sky) {
            EXPECT_GT(volume, 0.0);
        }
    }
}

// The sky is a full sphere of radius 88 (the stages scale it 16 times, inside the far plane) whose normals all
// point up so that it shades evenly; the title and the stages name it with two spellings.
TEST(MeshFiles, SkyIsAnEvenlyLitFullSphereUnderBothNames) {
    EXPECT_TRUE(mesh_test::ReadBytes("data/map/sky.x") == mesh_test::ReadBytes("data/map/Sky.x"));
    const mesh_test::LoadedMesh sky = mesh_test::LoadMesh("data/map/sky.x");
    ASSERT_TRUE(sky.ok) << sky.error;
    float lowest = 0, highest = 0;
    for (const uint16_t index : sky.data.indices) {
        const plat::MeshVertex& v = sky.data.vertices[index];
        EXPECT_NEAR(plat::Length(v.position), 88.0f, 0.01f);
        EXPECT_TRUE(v.normal == (plat::Vec3{0, 1, 0}));
        lowest = std::fmin(lowest, v.position.y);
        highest = std::fmax(highest, v.position.y);
    }
    EXPECT_NEAR(lowest, -88.0f, 0.01f) << "a hemisphere leaves a black ring under the title";
    EXPECT_NEAR(highest, 88.0f, 0.01f);
}

// The game preloads every vehicle part from its mesh list, so waves spawn without loading mid-play.
TEST(MeshFiles, TheGameMeshListPreloadsEveryVehiclePart) {
    const std::vector<std::string> list = mesh_test::Entries("data/txt/GameMeshDataPath.txt");
    for (const char* vehicle : {"JeepData", "TankData", "PlaneData"}) {
        for (const auto& [word, path] :
             mesh_test::ReadVehicleData(std::string("data/txt/vehicledata/") + vehicle + ".txt").meshes) {
            EXPECT_NE(std::find(list.begin(), list.end(), path), list.end()) << path;
        }
    }
}

}  // namespace
