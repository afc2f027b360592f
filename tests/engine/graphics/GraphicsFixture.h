// The game's graphics on a hidden game window: GraphicsManager started as at start-up (windowed, default
// states), drawing straight into the back buffer unless a test sets another target, and read back as RGBA.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/Texture.h"
#include "platform/os/TestSeam.h"
#include "platform/os/Window.h"
#include "tests/platform/gfx/DeviceFixture.h"

namespace graphics_testing {

using plat::testing::Near;
using plat::testing::Rgba;

class GraphicsTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        window_ = plat::Window::Create("graphics test", kWidth, kHeight);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(GraphicsManager::GetInstance().Init(window_.get(), kWidth, kHeight, false));
        GraphicsManager::GetInstance().SetDefaultRenderStates();
        device().Clear(plat::ClearTarget | plat::ClearDepth | plat::ClearStencil, 0xFF000000, 1.0f, 0);
    }
    void TearDown() override {
        GraphicsManager::GetInstance().Release();
        window_.reset();
    }

    plat::Device& device() { return *GraphicsManager::GetInstance().GetDevice(); }

    void ReadFrame() { frame_ = device().ReadBackBufferRgba(); }
    Rgba Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return Rgba{frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]};
    }
    bool IsBackground(int x, int y) const { return Near(Pixel(x, y), {0, 0, 0, 255}); }

    // A created texture of width x height whose left half is `left` and right half `right` (ARGB).
    static std::unique_ptr<Texture> SplitTexture(unsigned width, unsigned height, plat::Color left, plat::Color right) {
        auto texture = std::make_unique<Texture>();
        if (!texture->Create(width, height, plat::UsageNone, plat::Format::A8R8G8B8, plat::Pool::Managed))
            return nullptr;
        plat::LockedRect lock = texture->texture->LockRect(0);
        auto* texels = static_cast<std::uint32_t*>(lock.bits);
        for (unsigned y = 0; y < height; ++y)
            for (unsigned x = 0; x < width; ++x) texels[y * width + x] = x < width / 2 ? left : right;
        texture->texture->UnlockRect(0);
        return texture;
    }

    std::unique_ptr<plat::Window> window_;
    std::vector<std::uint8_t> frame_;
};

// The same, with message boxes answered from the test seam's script instead of waiting on a window.
class ScriptedBoxGraphicsTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        plat::testseam::UseScriptedMessageBoxes(true);
    }
    void TearDown() override {
        plat::testseam::UseScriptedMessageBoxes(false);
        GraphicsTest::TearDown();
    }
};

}  // namespace graphics_testing
