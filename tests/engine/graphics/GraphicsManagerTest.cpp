// GraphicsManager: the back buffer is 1280x720 in a window, the default states are those of start-up, light 0
// is normalised and enabled, and the matrix helpers keep what they promise to keep.
#include <gtest/gtest.h>

#include "engine/graphics/ViewMatrices.h"
#include "engine/util/MatrixHelpers.h"
#include "platform/math/Matrix.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace graphics_testing {
namespace {

// Turns an enum value into the 32-bit number that the device's state getters return, so that
// expected and actual values compare as the same type.
template <typename E>
std::uint32_t U(E value) {
    return static_cast<std::uint32_t>(value);
}

class GraphicsManagerTest : public GraphicsTest {};

TEST_F(GraphicsManagerTest, TheWindowedBackBufferIs1280x720) {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    EXPECT_EQ(present.backBufferWidth, 1280u);
    EXPECT_EQ(present.backBufferHeight, 720u);
    EXPECT_TRUE(present.windowed);
    EXPECT_EQ(device().BackBufferWidth(), 1280u);
    EXPECT_NE(GraphicsManager::GetInstance().GetSprite(), nullptr);
    EXPECT_NE(GraphicsManager::GetInstance().GetFont(), nullptr);
    // At this point nothing has changed the targets, so the saved surfaces must be the ones still
    // bound. Ids are compared rather than the handles themselves.
    EXPECT_EQ(GraphicsManager::GetInstance().GetSavedBackBuffer()->Id(), device().GetRenderTarget(0)->Id());
    EXPECT_EQ(GraphicsManager::GetInstance().GetSavedDepthSurface()->Id(), device().GetDepthStencilSurface()->Id());
}

TEST_F(GraphicsManagerTest, DefaultStatesAreThoseOfStartUp) {
    using plat::RenderState;
    const plat::Device& d = device();
    struct Case {
        RenderState state;
        std::uint32_t value;
    };
    const Case cases[] = {
        {RenderState::StencilEnable, 1},
        {RenderState::AlphaBlendEnable, 1},
        {RenderState::SrcBlend, U(plat::BlendFactor::SrcAlpha)},
        {RenderState::DestBlend, U(plat::BlendFactor::InvSrcAlpha)},
        {RenderState::SeparateAlphaBlendEnable, 1},
        {RenderState::SrcBlendAlpha, U(plat::BlendFactor::One)},
        {RenderState::DestBlendAlpha, U(plat::BlendFactor::InvSrcAlpha)},
        {RenderState::NormalizeNormals, 1},
        {RenderState::SpecularEnable, 1},
        {RenderState::FogEnable, 0},
        {RenderState::DepthFunc, U(plat::CompareFunc::LessEqual)},  // untouched default
    };
    // The state's number is printed on failure, because the loop would otherwise not tell which
    // row was wrong.
    for (const Case& c : cases) EXPECT_EQ(d.GetRenderState(c.state), c.value) << static_cast<int>(c.state);
    EXPECT_EQ(d.GetTextureStageState(0, plat::TextureStageState::AlphaOp), U(plat::TextureOp::Modulate));
    EXPECT_EQ(d.GetTextureStageState(0, plat::TextureStageState::AlphaArg2), U(plat::TextureArg::Diffuse));
    EXPECT_EQ(d.GetSamplerState(0, plat::SamplerState::MipFilter), U(plat::TextureFilter::Linear));
    // Sampler states are held as 32-bit integers, so the bias has to be turned back from its bit
    // pattern before it can be compared with -1.0.
    EXPECT_EQ(plat::BitsToFloat(d.GetSamplerState(0, plat::SamplerState::MipLodBias)), -1.0f);

    plat::Light light;
    ASSERT_TRUE(d.GetLight(0, &light));
    EXPECT_TRUE(d.IsLightEnabled(0));
    EXPECT_EQ(light.type, plat::LightType::Directional);
    EXPECT_NEAR(plat::Length(light.direction), 1.0f, 1e-6f);
    // Scaling a vector to length 1 keeps the ratio of its components, so this checks the light's
    // direction separately from its length.
    EXPECT_NEAR(light.direction.y / light.direction.x, -2.0f, 1e-5f);
    EXPECT_EQ(light.specular.g, 1.0f);
    EXPECT_EQ(light.range, 0.0f);
}

TEST_F(GraphicsManagerTest, MatrixHelpersKeepWhatTheyPromise) {
    plat::Matrix m = plat::MatrixIdentity();
    // A marker in the column that an ordinary transform leaves at 0, so that a helper rebuilding
    // the whole matrix would be noticed.
    m.m[0][3] = 0.25f;
    m.SetTranslation({1, 2, 3});
    // The target is 10 units along +z from the position (1, 2, 3), so the direction is (0, 0, 1).
    // With y up, the x and z rows come out as the plain axes, which gives the two 1.0 checks
    // below.
    MatrixLookAtPoint(m, {1, 2, 13}, {0, 1, 0});
    EXPECT_EQ(m.m[0][3], 0.25f);  // fourth column kept
    EXPECT_TRUE(m.Translation() == (plat::Vec3{1, 2, 3}));
    EXPECT_NEAR(m.m[2][2], 1.0f, 1e-6f);  // z row toward the target
    EXPECT_NEAR(m.m[0][0], 1.0f, 1e-6f);

    // The camera is both turned and moved, and the billboard starts with a position of its own.
    // Neither translation may survive in the result.
    device().SetTransform(plat::TransformKind::View, plat::MatrixLookAtLH({50, 10, -20}, {0, 0, 0}, {0, 1, 0}));
    plat::Matrix billboard = plat::MatrixTranslation(7, 8, 9);
    MatrixBillboard(billboard);
    EXPECT_EQ(billboard.m[3][0], 0.0f);  // no position: callers add their own
    EXPECT_EQ(billboard.m[3][1], 0.0f);
    EXPECT_EQ(billboard.m[3][2], 0.0f);

    // A quarter turn about y sends the local z axis to world +x. The step (0, 0, 1), applied
    // before the rotation, therefore ends up in m[3][0]; applied after it, the step would land in
    // m[3][2].
    plat::Matrix moved = plat::MatrixRotationY(1.5707964f);
    MatrixPreTranslate(moved, {0, 0, 1});  // along the rotated z
    EXPECT_NEAR(moved.m[3][0], 1.0f, 1e-6f);
    // The old rotation must vanish as well, hence the comparison with a whole translation matrix.
    MatrixFromPosition(moved, {4, 5, 6});
    EXPECT_TRUE(moved == plat::MatrixTranslation(4, 5, 6));

    // The view set for the billboard would shift the projected point, so it is reset first. A
    // point on the view axis then lands in the middle of the 1280x720 screen, at (640, 360), and
    // its depth lies strictly between the near plane's 0 and the far plane's 1.
    device().SetTransform(plat::TransformKind::View, plat::MatrixIdentity());
    device().SetTransform(plat::TransformKind::Projection,
                          plat::MatrixPerspectiveFovLH(1.0472f, 16.0f / 9.0f, 1, 1600));
    plat::Vec3 screen;
    WorldToScreen(screen, {0, 0, 100});
    EXPECT_NEAR(screen.x, 640.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 360.0f, 1e-3f);
    EXPECT_GT(screen.z, 0.0f);
    EXPECT_LT(screen.z, 1.0f);
}

}  // namespace
}  // namespace graphics_testing
