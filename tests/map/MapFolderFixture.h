// A scratch copy of the game's data/ folder for the map tests, made the working directory while a test runs (the
// map reads fixed paths under data/txt/): a sloped ground of two triangles, a box mesh for every object key and
// the two object mesh path files, and the particle texture. The game's graphics run, so that meshes load and
// effects queue their quads.
#pragma once

#include "engine/resource/ResourceManager.h"
#include "platform/log/Log.h"
#include "platform/os/Random.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/platform/mesh/XFileFixtures.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class MapFolderTest : public graphics_testing::GraphicsTest {
protected:
    // The ground rises along x: y = 5 + 0.1 x over x, z in [-100, 100].
    static float GroundHeight(float x) { return 5.0f + 0.1f * x; }

    void SetUp() override {
        GraphicsTest::SetUp();
        folder_ = scratch::MakeFolder();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        std::filesystem::create_directories("data/txt/mapdata");
        std::filesystem::create_directories("data/txt/playerdata");
        std::filesystem::create_directories("data/txt/enemydata");
        std::filesystem::create_directories("data/map");
        Write("data/map/ground.x", xfixture::TextFile(Ground()));
        Write("data/map/box.x", xfixture::TextFile(Box()));
        Write("data/map/box2.x", xfixture::TextFile(Box()));
        Write("data/txt/mapdata/objectmeshpath.txt", "rock:data/map/box.x\ngatewing:data/map/box.x\n");
        Write("data/txt/mapdata/objectcollmeshpath.txt", "rock:data/map/box.x\ngatewing:data/map/box.x\n");
        // The particle texture of sparks and dust: effects without it queue no quads.
        std::filesystem::create_directories("data/effect");
        const std::vector<std::uint32_t> white(16 * 16, 0xFFFFFFFFu);
        stbi_write_png("data/effect/Smoke02.png", 16, 16, 4, white.data(), 16 * 4);
        plat::SeedRandom(1);
        plat::SetLogSink([this](plat::LogLevel, std::string_view, std::string_view text) { log_.emplace_back(text); });
    }
    void TearDown() override {
        plat::SetLogSink({});
        ResourceManager::GetInstance().Clear();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
        GraphicsTest::TearDown();
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Whether some logged line contains every one of `parts`.
    bool Logged(const std::vector<std::string>& parts) const {
        for (const std::string& line : log_) {
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    static xfixture::Model Ground() {
        xfixture::Model model;
        model.positions = {{-100, GroundHeight(-100), -100},
                           {-100, GroundHeight(-100), 100},
                           {100, GroundHeight(100), 100},
                           {100, GroundHeight(100), -100}};
        model.faces = {{0, 1, 2}, {0, 2, 3}};
        model.normals.assign(4, plat::Vec3{0, 1, 0});
        model.faceMaterials = {0, 0};
        model.materials = {xfixture::Material{}};
        return model;
    }

    // A closed unit cube around its origin, wound clockwise seen from outside.
    static xfixture::Model Box() {
        xfixture::Model model;
        model.positions = {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1},
                           {-1, -1, 1},  {-1, 1, 1},  {1, 1, 1},  {1, -1, 1}};
        model.faces = {{0, 1, 2}, {0, 2, 3}, {7, 6, 5}, {7, 5, 4}, {4, 5, 1}, {4, 1, 0},
                       {3, 2, 6}, {3, 6, 7}, {1, 5, 6}, {1, 6, 2}, {4, 0, 3}, {4, 3, 7}};
        model.normals.assign(8, plat::Vec3{0, 1, 0});
        model.faceMaterials.assign(12, 0);
        model.materials = {xfixture::Material{}};
        return model;
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::vector<std::string> log_;
};
