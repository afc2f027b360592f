// GraphicsManager: the one graphics device every part of the game draws with, the back-buffer size that is the
// 2D coordinate space of all screens (1280x720), the shared sprite batch and font, and the back buffer and
// depth surface saved at start-up that the post effect restores as its final target. Also the default device
// states and directional light 0.
//
// One instance, made on first use and never torn down at exit: Release in the shutdown sequence frees it.
// Its fields do not change after start-up, so the loading thread reads them without a lock.
#pragma once

#include <memory>

#include "platform/gfx/Device.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/SpriteBatch.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/os/Window.h"

struct PresentParameters {
    std::uint32_t backBufferWidth = 0;
    std::uint32_t backBufferHeight = 0;
    bool windowed = true;
};

class GraphicsManager {
public:
    static GraphicsManager& GetInstance();

    // The device for the window: full screen switches the window to a width x height mode, windowed takes the
    // window's client area; then the shared sprite and font ("ＭＳ Ｐゴシック", height 30) and the saved
    // surfaces. False (after the box "Direct3Dの初期化に失敗") when no device can be made.
    bool Init(plat::Window* window, int width, int height, bool fullScreen);
    void SetDefaultRenderStates();
    // Light 0: directional, the colours as given, the direction normalised; enabled.
    void SetDirectionalLight(const plat::Vec3& direction, const plat::ColorValue& diffuse,
                             const plat::ColorValue& ambient, const plat::ColorValue& specular);
    // Releases the saved back buffer, the saved depth surface, the sprite, the font and the device, in order.
    void Release();

    plat::Device* GetDevice() const { return device_.get(); }
    const PresentParameters& GetPresentParameters() const { return presentParameters_; }
    plat::SpriteBatch* GetSprite() const { return sprite_.get(); }
    plat::Font* GetFont() const { return font_.get(); }
    const std::shared_ptr<plat::Surface>& GetSavedBackBuffer() const { return savedBackBuffer_; }
    const std::shared_ptr<plat::Surface>& GetSavedDepthSurface() const { return savedDepthSurface_; }

private:
    GraphicsManager() = default;

    std::unique_ptr<plat::Device> device_;
    PresentParameters presentParameters_;
    std::unique_ptr<plat::SpriteBatch> sprite_;
    std::unique_ptr<plat::Font> font_;
    std::shared_ptr<plat::Surface> savedBackBuffer_;
    std::shared_ptr<plat::Surface> savedDepthSurface_;
};
