// The generated meshes and textures load through the game's own Mesh and Texture on a real device, the way
// the resource cache loads them: every mesh with a texture for every material that names one, and every
// texture the lists and vehicle files name. And the mission texts, in the game's own font, fit the screens that
// show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "MeshContent.h"
#include "platform/os/Window.h"

namespace {

namespace fs = std::filesystem;

class GameReaders : public testing::Test {
protected:
    void SetUp() override {
        window_ = plat::Window::Create("content test", 1280, 720);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(GraphicsManager::GetInstance().Init(window_.get(), 1280, 720, false));
    }
    void TearDown() override {
        GraphicsManager::GetInstance().Release();
        window_.reset();
    }

    std::unique_ptr<plat::Window> window_;
};

TEST_F(GameReaders, EveryMeshLoadsWithATextureForEachMaterialThatNamesOne) {
    size_t meshes = 0;
    for (const auto& entry : fs::recursive_directory_iterator("data")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".x") continue;
        const std::string path = entry.path().string();
        Mesh mesh;
        ASSERT_TRUE(mesh.Load(path)) << path;
        ++meshes;
        EXPECT_GE(mesh.materialCount, 1u) << path;
        EXPECT_EQ(mesh.triangles.size(), mesh.faceCount) << path;
        for (size_t i = 0; i < mesh.materials.size(); ++i) {
            if (mesh.materials[i].textureFile.empty()) continue;
            EXPECT_NE(mesh.textures[i].texture, nullptr) << path << ": " << mesh.materials[i].textureFile;
        }
    }
    EXPECT_GT(meshes, 0u);
}

TEST_F(GameReaders, EveryListedTextureLoadsAtItsOwnSize) {
    std::vector<std::string> paths = mesh_test::Entries("data/txt/GameTexDataPath.txt");
    for (const char* vehicle : {"JeepData", "TankData"}) {
        for (const auto& [name, path] :
             mesh_test::ReadVehicleData(std::string("data/txt/vehicledata/") + vehicle + ".txt").textures) {
            paths.push_back(path);
        }
    }
    paths.push_back("data/map/desert_tex02.jpg");
    ASSERT_GT(paths.size(), 10u);
    for (const std::string& path : paths) {
        Texture texture;
        EXPECT_TRUE(texture.Load(path, true)) << path;
        EXPECT_GT(texture.imageInfo.width, 0u) << path;
    }
}

// The pause screen centres its mission text as if every byte were 30 pixels wide at its 2.2 scale (left edge
// W/2 - 15 per byte), the intro as if 15 pixels at its 1.6 scale from W/2 - 15 per byte + 60: a text drawn wider
// than that runs off centre to the right, and one of more than 42 bytes starts off the screen's left edge.
TEST_F(GameReaders, EveryMissionTextStaysWithinWhatItsScreensCentre) {
    plat::Font* font = GraphicsManager::GetInstance().GetFont();
    ASSERT_NE(font, nullptr);
    for (const char* n : {"01", "02", "03"}) {
        const std::vector<std::string> entries =
            mesh_test::Entries(std::string("data/txt/mission/mission") + n + ".txt");
        ASSERT_FALSE(entries.empty()) << n;
        const std::string& text = entries.back();
        SCOPED_TRACE(text);
        const int bytes = static_cast<int>(text.size());
        const float width = static_cast<float>(font->MeasureText(text).right);
        const int pauseLeft = 640 - 15 * bytes;
        EXPECT_GE(pauseLeft, 0);
        EXPECT_LE(static_cast<float>(pauseLeft) + 2.2f * width, static_cast<float>(640 + 15 * bytes));
        const int introLeft = 640 - 15 * bytes + 60;
        EXPECT_LE(static_cast<float>(introLeft) + 1.6f * width, 1280.0f);
    }
}

}  // namespace
