// The quad batch: corner layout, the alpha list before the additive one, depth test without depth writes, and
// the device states restored afterwards.
#include <gtest/gtest.h>

#include "engine/graphics/QuadBatch.h"
#include "platform/math/Matrix.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace graphics_testing {
namespace {

class QuadBatchTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        QuadBatch::GetInstance().Clear();
        // Looking down +z from the origin; quads at z = 10 fill the middle of the screen.
        device().SetTransform(plat::TransformKind::View, plat::MatrixIdentity());
        device().SetTransform(plat::TransformKind::Projection,
                              plat::MatrixPerspectiveFovLH(1.0472f, 16.0f / 9.0f, 1.0f, 1600.0f));
    }
    void TearDown() override {
        QuadBatch::GetInstance().Clear();
        GraphicsTest::TearDown();
    }
    void AddSquare(float size, plat::Color color, float z, bool additive) {
        QuadBatch::GetInstance().AddQuad(size, size, color, plat::MatrixTranslation(0, 0, z), additive, nullptr, 0, 0,
                                         1, 1);
    }
};

TEST_F(QuadBatchTest, AddQuadCentresTheRectangleWithVTopAtTheTop) {
    QuadBatch::GetInstance().AddQuad(2.0f, 4.0f, 0xFFFFFFFF, plat::MatrixIdentity(), false, nullptr, 0.1f, 0.2f, 0.9f,
                                     0.8f);
    const BATCH_QUAD& q = *QuadBatch::GetInstance().AlphaList().at(0);
    const float want[4][4] = {{-1, 2, 0.1f, 0.2f}, {1, 2, 0.9f, 0.2f}, {1, -2, 0.9f, 0.8f}, {-1, -2, 0.1f, 0.8f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.vertices[i].x, want[i][0]) << i;
        EXPECT_EQ(q.vertices[i].y, want[i][1]) << i;
        EXPECT_EQ(q.vertices[i].u, want[i][2]) << i;
        EXPECT_EQ(q.vertices[i].v, want[i][3]) << i;
    }
    EXPECT_TRUE(QuadBatch::GetInstance().AdditiveList().empty());
}

TEST_F(QuadBatchTest, AdditiveQuadsAreDrawnAfterTheAlphaList) {
    AddSquare(4.0f, 0xFFFF0000, 10.0f, true);   // queued first, but drawn second
    AddSquare(4.0f, 0xFF0000FF, 10.0f, false);  // opaque blue
    QuadBatch::GetInstance().Draw();
    ReadFrame();
    // Added after the blue the red shows: magenta. Drawn before it, the opaque blue would hide it.
    EXPECT_TRUE(Near(Pixel(640, 360), {255, 0, 255, 255})) << Pixel(640, 360);
}

TEST_F(QuadBatchTest, AlphaZeroAddsNothingInEitherList) {
    AddSquare(4.0f, 0x00FF0000, 10.0f, true);
    AddSquare(4.0f, 0x0000FF00, 10.0f, false);
    QuadBatch::GetInstance().Draw();
    ReadFrame();
    EXPECT_TRUE(IsBackground(640, 360)) << Pixel(640, 360);
}

TEST_F(QuadBatchTest, HiddenBehindSceneDepthButNotBehindEachOther) {
    // Scene geometry at z = 10 writes depth (drawn as an opaque quad with depth writes on).
    device().SetRenderState(plat::RenderState::Lighting, 0);
    device().SetVertexFormat(plat::VertexFormat::PositionColorTex1);
    const plat::VertexPositionColorTex1 wall[4] = {{-1, 1, 10, 0xFF00FF00, 0, 0},
                                                   {1, 1, 10, 0xFF00FF00, 1, 0},
                                                   {1, -1, 10, 0xFF00FF00, 1, 1},
                                                   {-1, -1, 10, 0xFF00FF00, 0, 1}};
    device().SetTransform(plat::TransformKind::World, plat::MatrixIdentity());
    device().DrawPrimitiveUp(plat::PrimitiveType::TriangleFan, 2, wall, sizeof wall[0]);

    AddSquare(1.0f, 0xFFFF0000, 20.0f, false);  // behind the wall: hidden
    AddSquare(8.0f, 0xFF0000FF, 5.0f, false);   // in front, large
    AddSquare(8.0f, 0x80FFFFFF, 6.0f, false);   // behind the blue one, drawn later: still blends over it
    QuadBatch::GetInstance().Draw();
    ReadFrame();
    EXPECT_TRUE(Near(Pixel(640, 360), {128, 128, 255, 255}, 4)) << Pixel(640, 360);
}

TEST_F(QuadBatchTest, RestoresTheStatesItChanged) {
    AddSquare(1.0f, 0xFFFFFFFF, 10.0f, false);
    AddSquare(1.0f, 0xFFFFFFFF, 10.0f, true);
    QuadBatch::GetInstance().Draw();
    plat::Device& d = device();
    EXPECT_EQ(d.GetRenderState(plat::RenderState::DestBlend),
              static_cast<std::uint32_t>(plat::BlendFactor::InvSrcAlpha));
    EXPECT_EQ(d.GetRenderState(plat::RenderState::DepthWrite), 1u);
    EXPECT_EQ(d.GetRenderState(plat::RenderState::Lighting), 1u);
    EXPECT_EQ(d.GetRenderState(plat::RenderState::CullMode),
              static_cast<std::uint32_t>(plat::CullMode::CounterClockwise));
    EXPECT_EQ(d.GetTexture(0), nullptr);
    // Drawing does not empty the lists: a frame without an update shows the same quads.
    EXPECT_EQ(QuadBatch::GetInstance().AlphaList().size(), 1u);
    EXPECT_EQ(QuadBatch::GetInstance().AdditiveList().size(), 1u);
}

}  // namespace
}  // namespace graphics_testing
