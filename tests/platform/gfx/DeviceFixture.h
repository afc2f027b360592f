// A device on a hidden window for pixel read-back tests: draw big quads in saturated colours, read pixels away
// from the edges, compare with a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/HiddenWindow.h"

namespace plat::testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline bool Near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

inline std::uint32_t U(bool value) { return value ? 1u : 0u; }
template <typename E>
std::uint32_t U(E value) {
    return static_cast<std::uint32_t>(value);
}

// Pre-transformed quads drawn with texture `Tex` times `Color` (green unless set), depth test off.
inline constexpr const char* kTintEffect = R"(@common
uniform vec4 Color = vec4(0.0, 1.0, 0.0, 1.0);
uniform sampler2D Tex;
@vertex V
out vec2 uv;
void main() { gl_Position = vd_ScreenToClip(inPosition); uv = inTexCoord; }
@fragment F
in vec2 uv;
out vec4 c;
void main() { c = texture(Tex, uv) * Color; }
@technique T
@pass P vertex=V fragment=F
DepthEnable = false
)";

class DeviceTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kWidth = 256;
    static constexpr std::uint32_t kHeight = 128;

    void SetUp() override {
        window_ = std::make_unique<HiddenWindow>(kWidth, kHeight);
        ASSERT_NE(window_->Get(), nullptr);
        std::string error;
        device_ = Device::Create(window_->Get(), kWidth, kHeight, &error);
        ASSERT_NE(device_, nullptr) << error;
    }
    void TearDown() override {
        device_.reset();
        window_.reset();
    }

    Device& device() { return *device_; }

    // A quad in clip coordinates (identity transforms) with one colour, at depth z.
    void DrawClipQuad(float x0, float y0, float x1, float y1, Color color, float z = 0.5f) {
        const VertexPositionColorTex1 quad[4] = {
            {x0, y1, z, color, 0, 0}, {x1, y1, z, color, 1, 0}, {x1, y0, z, color, 1, 1}, {x0, y0, z, color, 0, 1}};
        device().SetVertexFormat(VertexFormat::PositionColorTex1);
        device().DrawPrimitiveUp(PrimitiveType::TriangleFan, 2, quad, sizeof(VertexPositionColorTex1));
    }
    void DrawFullQuad(Color color, float z = 0.5f) { DrawClipQuad(-1, -1, 1, 1, color, z); }

    // A quad in back-buffer pixels (pre-transformed) with texture coordinates 0..1.
    void DrawScreenQuad(float x0, float y0, float x1, float y1) {
        const VertexPositionRhwTex1 quad[4] = {
            {x0, y0, 0, 1, 0, 0}, {x1, y0, 0, 1, 1, 0}, {x0, y1, 0, 1, 0, 1}, {x1, y1, 0, 1, 1, 1}};
        device().SetVertexFormat(VertexFormat::PositionRhwTex1);
        device().DrawPrimitiveUp(PrimitiveType::TriangleStrip, 2, quad, sizeof(VertexPositionRhwTex1));
    }

    // One full-screen quad through pass 0 of the technique.
    void DrawScreenQuadWith(Effect& effect, const char* technique) {
        effect.SetTechnique(technique);
        effect.Begin(nullptr, 0);
        effect.BeginPass(0);
        DrawScreenQuad(0, 0, kWidth, kHeight);
        effect.EndPass();
        effect.End();
        ForgetFrame();
    }

    // Stage 0's default alpha is the texture's alone; the blend tests want the vertex alpha.
    void UseDiffuseAlpha() {
        device().SetTextureStageState(0, TextureStageState::AlphaOp, U(TextureOp::SelectArg1));
        device().SetTextureStageState(0, TextureStageState::AlphaArg1, U(TextureArg::Diffuse));
    }

    Rgba Pixel(int x, int y) {
        if (frame_.empty()) frame_ = device().ReadBackBufferRgba();
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return Rgba{frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]};
    }
    void ForgetFrame() { frame_.clear(); }

    std::unique_ptr<HiddenWindow> window_;
    std::unique_ptr<Device> device_;
    std::vector<std::uint8_t> frame_;
};

}  // namespace plat::testing
