// A scratch folder shaped like the game's data/map/: .x models and their textures written by the tests.
#pragma once

#include "tests/platform/gfx/DeviceFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/platform/mesh/XFileFixtures.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class MeshFolderTest : public plat::testing::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        folder_ = scratch::MakeFolder() / "map";
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_.parent_path());
        DeviceTest::TearDown();
    }

    // The path of `name` in the folder, with `bytes` written to it.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A width x height PNG of one colour (RGBA bytes).
    std::string WritePng(const std::string& name, int width, int height, std::uint32_t abgr) {
        const std::string path = (folder_ / name).string();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), abgr);
        stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
        return path;
    }

    std::string Folder() const { return folder_.string() + "/"; }

    std::filesystem::path folder_;
};
