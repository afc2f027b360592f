// Device state: documented defaults, exact read-back, render-target semantics, and pixel tests of the states the
// game sets (blend factors, culling, depth, texture stage, viewport).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Matrix.h"
#include "tests/platform/gfx/DeviceFixture.h"

namespace plat::testing {
namespace {

// Reads the states before setting any, so it holds only while the fixture hands over a device on
// which these states are still untouched.
TEST_F(DeviceTest, StartsWithTheEmulatedDefaults) {
    struct Case {
        RenderState state;
        std::uint32_t value;
    };
    const Case cases[] = {
        {RenderState::DepthEnable, 1},
        {RenderState::DepthWrite, 1},
        {RenderState::DepthFunc, U(CompareFunc::LessEqual)},
        {RenderState::StencilEnable, 0},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::SrcBlend, U(BlendFactor::One)},
        {RenderState::DestBlend, U(BlendFactor::Zero)},
        {RenderState::CullMode, U(CullMode::CounterClockwise)},
        {RenderState::Lighting, 1},
        {RenderState::ColorWriteMask, 0xF},
    };
    // The state is streamed as an int because a scoped enum has no stream output of its own; a
    // failure then names the row by number.
    for (const Case& c : cases) EXPECT_EQ(device().GetRenderState(c.state), c.value) << static_cast<int>(c.state);
    EXPECT_EQ(device().GetTextureStageState(0, TextureStageState::ColorOp), U(TextureOp::Modulate));
    // Alpha is selected rather than modulated by default, which is why the tests that need the
    // vertex alpha call UseDiffuseAlpha first.
    EXPECT_EQ(device().GetTextureStageState(0, TextureStageState::AlphaOp), U(TextureOp::SelectArg1));
    // With stage 1 disabled, stage 0 alone decides the colour.
    // ModulatesTextureAndDiffuseOnStageZero relies on these defaults and sets no stage state
    // itself.
    EXPECT_EQ(device().GetTextureStageState(1, TextureStageState::ColorOp), U(TextureOp::Disable));
    EXPECT_EQ(device().GetSamplerState(0, SamplerState::MinFilter), U(TextureFilter::Point));
    EXPECT_EQ(device().GetSamplerState(0, SamplerState::MipFilter), U(TextureFilter::None));
    const Viewport vp = device().GetViewport();
    EXPECT_EQ(vp.width, static_cast<int>(kWidth));
    EXPECT_EQ(vp.height, static_cast<int>(kHeight));
    EXPECT_FALSE(device().IsLightEnabled(0));
}

TEST_F(DeviceTest, ReadsBackTransformsLightAndViewportExactlyAsSet) {
    Matrix view = MatrixLookAtLH({1, 2, 3}, {0, 0, 10}, {0, 1, 0});
    Matrix projection = MatrixPerspectiveFovLH(1.047f, 16.0f / 9.0f, 1.0f, 1600.0f);
    device().SetTransform(TransformKind::View, view);
    device().SetTransform(TransformKind::Projection, projection);
    // Exact comparison on purpose: a getter that returned a matrix converted for the graphics API,
    // or rebuilt from one, would fail here.
    EXPECT_TRUE(device().GetTransform(TransformKind::View) == view);
    EXPECT_TRUE(device().GetTransform(TransformKind::Projection) == projection);

    Light light;
    // The length is about 1.16, so a device that normalised on the way in would give back x near
    // 0.43 instead of 0.5.
    light.direction = {0.5f, -1.0f, 0.3f};
    light.diffuse = {1, 0.5f, 0.25f, 1};
    ASSERT_TRUE(device().SetLight(0, light));
    ASSERT_TRUE(device().LightEnable(0, true));
    Light back;
    ASSERT_TRUE(device().GetLight(0, &back));
    EXPECT_EQ(back.direction.x, 0.5f);  // stored as given, not normalised
    EXPECT_EQ(back.diffuse.g, 0.5f);
    EXPECT_TRUE(device().IsLightEnabled(0));
    // Light 0 is the one slot shown to be accepted; index 1 is refused through the return value.
    EXPECT_FALSE(device().SetLight(1, light));

    // The fields are x, y, width, height, minZ and maxZ. The first and the last are read back, and
    // both values are exact in binary, so plain equality works.
    device().SetViewport(Viewport{10, 20, 30, 40, 0.25f, 0.75f});
    EXPECT_EQ(device().GetViewport().x, 10);
    EXPECT_EQ(device().GetViewport().maxZ, 0.75f);
}

TEST_F(DeviceTest, SettingRenderTargetZeroResetsTheViewportToTheTarget) {
    auto target = GpuTexture::Create(64, 32, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_NE(target, nullptr);
    // Differs from the 64 x 32 target in position and size, so a viewport that was merely left
    // alone cannot pass for one that was reset.
    device().SetViewport(Viewport{5, 5, 10, 10, 0.0f, 1.0f});
    ASSERT_TRUE(device().SetRenderTarget(0, target->GetSurfaceLevel(0)));
    EXPECT_EQ(device().GetViewport().x, 0);
    EXPECT_EQ(device().GetViewport().width, 64);
    EXPECT_EQ(device().GetViewport().height, 32);

    // Render target 1 leaves the viewport alone; render target 0 cannot be none.
    device().SetViewport(Viewport{1, 2, 3, 4, 0.0f, 1.0f});
    device().SetRenderTarget(1, target->GetSurfaceLevel(0));
    // Still the width set just above; 64 would mean that binding target 1 had reset the viewport
    // too.
    EXPECT_EQ(device().GetViewport().width, 3);
    EXPECT_FALSE(device().SetRenderTarget(0, nullptr));
    // The refused call must leave the earlier target bound. Comparing Ids avoids depending on both
    // calls returning the same surface object.
    EXPECT_EQ(device().GetRenderTarget(0)->Id(), target->GetSurfaceLevel(0)->Id());
}

TEST_F(DeviceTest, RenderTargetsAreHeldUntilReplaced) {
    // A weak pointer watches the texture without owning it, so expired() tells whether the device
    // still keeps it alive.
    std::weak_ptr<GpuTexture> weak;
    {
        auto target = GpuTexture::Create(16, 16, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
        weak = target;
        device().SetRenderTarget(0, target->GetSurfaceLevel(0));
    }
    // The test's own reference ended with the block above, so what keeps the texture alive now is
    // the binding made from its surface.
    EXPECT_FALSE(weak.expired());
    auto saved = device().GetBackBuffer();
    device().SetRenderTarget(0, saved);
    // Release has to happen as soon as the target is replaced, not at some later frame.
    EXPECT_TRUE(weak.expired());
}

TEST_F(DeviceTest, ClearFillsOnlyTheViewport) {
    // Clear colours are packed as alpha, red, green, blue, so 0xFF0000FF is opaque blue, while the
    // Rgba expectations list red first. This clear runs before the viewport is narrowed and so
    // gives the background for the outside check.
    device().Clear(ClearTarget | ClearDepth | ClearStencil, 0xFF0000FF, 1.0f, 0);
    device().SetViewport(Viewport{0, 0, 128, 64, 0.0f, 1.0f});
    device().Clear(ClearTarget, 0xFFFF0000, 1.0f, 0);
    EXPECT_TRUE(Near(Pixel(20, 20), {255, 0, 0, 255})) << Pixel(20, 20);      // inside, top left
    EXPECT_TRUE(Near(Pixel(200, 100), {0, 0, 255, 255})) << Pixel(200, 100);  // outside
}

TEST_F(DeviceTest, PreTransformedPixelsHaveTheirOriginTopLeft) {
    device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);
    device().SetRenderState(RenderState::Lighting, 0);
    // Selecting the diffuse colour alone keeps texture input out of the result, so the pixels
    // depend only on where the quad lands.
    device().SetTextureStageState(0, TextureStageState::ColorOp, U(TextureOp::SelectArg1));
    device().SetTextureStageState(0, TextureStageState::ColorArg1, U(TextureArg::Diffuse));
    // Pre-transformed vertices carry no colour: the diffuse colour is white.
    DrawScreenQuad(0, 0, 256, 32);
    // The quad covers rows 0 to 31. With the origin at the bottom it would land at the other end
    // of the picture and row 10 would stay black.
    EXPECT_TRUE(Near(Pixel(100, 10), {255, 255, 255, 255})) << Pixel(100, 10);
    EXPECT_TRUE(Near(Pixel(100, 100), {0, 0, 0, 255})) << Pixel(100, 100);
}

TEST_F(DeviceTest, BlendsWithTheFactorsSet) {
    struct Case {
        const char* name;
        BlendFactor src, dest;
        // Alpha 0x40 is 64/255, about 0.25. Alpha over gives red 255 * 0.75 = 191 and blue 255 *
        // 0.25 = 64; additive keeps red at 255 and adds blue 64; replace ignores alpha and leaves
        // blue 255.
        Rgba want;
    };
    // Red below, then blue at alpha 0x40 on top.
    const Case cases[] = {
        {"source alpha over", BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, {191, 0, 64, 0}},
        {"additive", BlendFactor::SrcAlpha, BlendFactor::One, {255, 0, 64, 0}},
        {"replace", BlendFactor::One, BlendFactor::Zero, {0, 0, 255, 0}},
    };
    // The SrcAlpha factors work on the alpha leaving the texture stage, so the stage has to pass
    // on the vertex alpha of 0x40.
    UseDiffuseAlpha();
    for (const Case& c : cases) {
        device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
        device().SetRenderState(RenderState::Lighting, 0);
        // The previous case leaves blending on with its own factors; the red base must be written
        // unblended for each case to start alike.
        device().SetRenderState(RenderState::AlphaBlendEnable, 0);
        DrawFullQuad(0xFFFF0000);
        device().SetRenderState(RenderState::AlphaBlendEnable, 1);
        device().SetRenderState(RenderState::SrcBlend, U(c.src));
        device().SetRenderState(RenderState::DestBlend, U(c.dest));
        DrawFullQuad(0x400000FF, 0.4f);
        // Pixel has already read the previous case's picture, so the frame is forgotten before the
        // new one is read.
        ForgetFrame();
        Rgba got = Pixel(128, 64);
        // Only colour is compared: the alpha is set to 0 to match the 0 in the table.
        // SeparateAlphaBlendWritesItsOwnAlpha checks alpha.
        got.a = 0;
        EXPECT_TRUE(Near(got, c.want)) << c.name << ": " << got;
    }
}

TEST_F(DeviceTest, SeparateAlphaBlendWritesItsOwnAlpha) {
    device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
    device().SetRenderState(RenderState::Lighting, 0);
    device().SetRenderState(RenderState::AlphaBlendEnable, 1);
    // These two factors now act on colour only: white * 0.5 + black * 0.5 gives the 128 expected
    // in each colour channel.
    device().SetRenderState(RenderState::SrcBlend, U(BlendFactor::SrcAlpha));
    device().SetRenderState(RenderState::DestBlend, U(BlendFactor::InvSrcAlpha));
    device().SetRenderState(RenderState::SeparateAlphaBlendEnable, 1);
    device().SetRenderState(RenderState::SrcBlendAlpha, U(BlendFactor::One));
    device().SetRenderState(RenderState::DestBlendAlpha, U(BlendFactor::InvSrcAlpha));
    UseDiffuseAlpha();
    DrawFullQuad(0x80FFFFFF);
    // alpha = 0.5 * 1 + 1 * (1 - 0.5): stays opaque; without the separate factors it would be 0.5*0.5+1*0.5.
    EXPECT_TRUE(Near(Pixel(128, 64), {128, 128, 128, 255})) << Pixel(128, 64);
}

TEST_F(DeviceTest, CullsTheWindingTheCullModeNames) {
    // Upper left, upper right, lower left in clip space, where y points up: clockwise as seen on
    // screen.
    const VertexPositionColorTex1 clockwise[3] = {
        {-1, 1, 0.5f, 0xFFFFFFFF, 0, 0}, {1, 1, 0.5f, 0xFFFFFFFF, 0, 0}, {-1, -1, 0.5f, 0xFFFFFFFF, 0, 0}};
    // Swapping the last two corners reverses the winding but covers the same area, so culling
    // alone can make the two triangles differ.
    const VertexPositionColorTex1 counter[3] = {clockwise[0], clockwise[2], clockwise[1]};
    struct Case {
        const char* name;
        CullMode mode;
        const VertexPositionColorTex1* triangle;
        bool drawn;
    };
    const Case cases[] = {
        {"default culls counter-clockwise", CullMode::CounterClockwise, counter, false},
        {"default keeps clockwise fronts", CullMode::CounterClockwise, clockwise, true},
        {"clockwise mode culls fronts", CullMode::Clockwise, clockwise, false},
        {"clockwise mode keeps backs", CullMode::Clockwise, counter, true},
        {"none keeps both", CullMode::None, counter, true},
    };
    device().SetRenderState(RenderState::Lighting, 0);
    device().SetVertexFormat(VertexFormat::PositionColorTex1);
    for (const Case& c : cases) {
        device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
        device().SetRenderState(RenderState::CullMode, U(c.mode));
        device().DrawPrimitiveUp(PrimitiveType::TriangleList, 1, c.triangle, sizeof(VertexPositionColorTex1));
        ForgetFrame();
        // The point lies in the upper left half, which both triangles cover. A drawn triangle
        // gives red 255 and a culled one leaves the cleared 0, so the threshold of 200 only has to
        // tell these apart.
        EXPECT_EQ(Pixel(40, 30).r > 200, c.drawn) << c.name;
    }
}

TEST_F(DeviceTest, DepthTestPassesEqualDepthAndRejectsFarther) {
    device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
    device().SetRenderState(RenderState::Lighting, 0);
    DrawFullQuad(0xFFFF0000, 0.5f);
    DrawFullQuad(0xFF00FF00, 0.5f);  // equal depth passes less-or-equal
    DrawFullQuad(0xFF0000FF, 0.7f);  // farther: rejected
    // Green proves both rules at once: red would mean that equal depth was rejected, blue that the
    // farther quad got through.
    EXPECT_TRUE(Near(Pixel(128, 64), {0, 255, 0, 255})) << Pixel(128, 64);

    // Without depth writes a nearer quad draws but leaves the depth, so a quad between the two still passes.
    device().SetRenderState(RenderState::DepthWrite, 0);
    DrawFullQuad(0xFFFFFFFF, 0.2f);
    device().SetRenderState(RenderState::DepthWrite, 1);
    // The stored depth is still 0.5, so 0.4 passes. Had the white quad written its 0.2, this one
    // would be rejected and the pixel would stay white.
    DrawFullQuad(0xFFFF00FF, 0.4f);
    ForgetFrame();
    EXPECT_TRUE(Near(Pixel(128, 64), {255, 0, 255, 255})) << Pixel(128, 64);
}

TEST_F(DeviceTest, ModulatesTextureAndDiffuseOnStageZero) {
    auto texture = GpuTexture::Create(4, 4, 1, UsageNone, Format::A8R8G8B8, Pool::Managed);
    ASSERT_NE(texture, nullptr);
    LockedRect lock = texture->LockRect(0);
    ASSERT_NE(lock.bits, nullptr);
    // Fills the 4 x 4 texels in one run, which relies on the locked rows following each other
    // without padding.
    for (int i = 0; i < 16; ++i) static_cast<std::uint32_t*>(lock.bits)[i] = 0xFFFF8000;  // orange
    ASSERT_TRUE(texture->UnlockRect(0));

    device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
    device().SetRenderState(RenderState::Lighting, 0);
    device().SetTexture(0, texture.get());
    // Modulation multiplies per channel: red 255 * 128 / 255 = 128, green 128 * 255 / 255 = 128,
    // blue 0 * 255 = 0.
    DrawFullQuad(0xFF80FFFF);  // halves the red
    EXPECT_TRUE(Near(Pixel(128, 64), {128, 128, 0, 255})) << Pixel(128, 64);

    device().SetTexture(0, nullptr);  // no texture: the diffuse colour alone
    DrawFullQuad(0xFF80FFFF, 0.1f);
    ForgetFrame();
    // Green tells the cases apart: it would still be 128 if the orange texture took part, and is
    // 255 from the diffuse colour alone.
    EXPECT_TRUE(Near(Pixel(128, 64), {128, 255, 255, 255})) << Pixel(128, 64);
}

TEST_F(DeviceTest, RenderedTexturesKeepTheirTopRowOnTop) {
    auto target = GpuTexture::Create(kWidth, kHeight, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    ASSERT_NE(target, nullptr);
    // Kept so that the back buffer can be bound again once the texture has been drawn into.
    auto backBuffer = device().GetRenderTarget(0);
    device().SetRenderTarget(0, target->GetSurfaceLevel(0));
    device().Clear(ClearTarget | ClearDepth, 0xFF0000FF, 1.0f, 0);
    device().SetRenderState(RenderState::Lighting, 0);
    DrawClipQuad(-1, 0, 1, 1, 0xFFFF0000);  // upper half red
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(device().ReadSurfaceRgba(*target->GetSurfaceLevel(0), &rgba));
    // The index picks the red byte of the pixel at x 10, y 10. The blue lower half has red 0, so
    // an upside-down read-back would fail here.
    EXPECT_EQ(rgba[(10 * kWidth + 10) * 4], 255);  // row 10 is near the top

    // The texture must stop being the render target before it is sampled below; reading a texture
    // while drawing into it gives undefined results.
    device().SetRenderTarget(0, backBuffer);
    // Depth values left by the earlier drawing could otherwise reject the full-screen quad.
    device().SetRenderState(RenderState::DepthEnable, 0);
    device().SetTexture(0, target.get());
    DrawScreenQuad(0, 0, kWidth, kHeight);
    // White diffuse from the pre-transformed quad leaves the texture colours unchanged. This
    // checks the orientation when sampling, separately from the direct read-back above.
    EXPECT_TRUE(Near(Pixel(100, 10), {255, 0, 0, 255})) << Pixel(100, 10);
    EXPECT_TRUE(Near(Pixel(100, 110), {0, 0, 255, 255})) << Pixel(100, 110);
}

// The same sequence of state changes must give the same picture with the deltas and with everything re-applied.
TEST_F(DeviceTest, DeltaFlushMatchesFullReapply) {
    // Each run sets the states it depends on in the same order, changing some between draws so
    // that the delta path has real transitions to follow.
    const auto run = [this](bool force) {
        device().SetForceFullStateApply(force);
        device().Clear(ClearTarget | ClearDepth, 0xFF102030, 1.0f, 0);
        device().SetRenderState(RenderState::Lighting, 0);
        DrawClipQuad(-1, -1, 0, 1, 0xFFFF0000, 0.5f);
        device().SetRenderState(RenderState::AlphaBlendEnable, 1);
        device().SetRenderState(RenderState::SrcBlend, U(BlendFactor::SrcAlpha));
        device().SetRenderState(RenderState::DestBlend, U(BlendFactor::One));
        UseDiffuseAlpha();
        // Where this strip overlaps the red quad it is farther away (0.6 against 0.5) and is
        // rejected. Over the background it adds half green: green 32 + 128 = 160, with red 16 and
        // blue 48 kept.
        DrawClipQuad(-0.5f, -1, 0.5f, 1, 0x8000FF00, 0.6f);
        device().SetRenderState(RenderState::DepthWrite, 0);
        device().SetRenderState(RenderState::CullMode, U(CullMode::None));
        DrawClipQuad(0.5f, 1, 1, -1, 0xFF0000FF, 0.3f);  // wound backwards
        // Puts blending, depth writes and culling back, so that the next run clears and draws its
        // first quad under the same settings.
        device().SetRenderState(RenderState::AlphaBlendEnable, 0);
        device().SetRenderState(RenderState::DepthWrite, 1);
        device().SetRenderState(RenderState::CullMode, U(CullMode::CounterClockwise));
        return device().ReadBackBufferRgba();
    };
    // C++ does not fix which argument is evaluated first, so the comparison must hold whichever
    // run goes first.
    EXPECT_EQ(run(false), run(true));
}

// A state value the device has no mapping for falls back to a default and is reported once, not on every draw.
TEST_F(DeviceTest, AnUnmappedStateValueIsReportedOnceAndDrawsWithAFallback) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector and copies each text, since a string_view
    // does not own its characters.
    SetLogSink([&lines](LogLevel, std::string_view, std::string_view text) { lines.emplace_back(text); });
    device().SetForceFullStateApply(true);  // every draw maps every state again
    device().SetRenderState(RenderState::Lighting, 0);
    device().SetRenderState(RenderState::DepthFunc, 77);
    for (int frame = 0; frame < 3; ++frame) {
        device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
        DrawFullQuad(0xFF00FF00);
        ForgetFrame();
        // The quad must still appear, so the fallback has to let it pass against the cleared depth
        // of 1.0.
        EXPECT_TRUE(Near(Pixel(128, 64), {0, 255, 0, 255})) << "frame " << frame << ": " << Pixel(128, 64);
    }
    // Removed before the assertions: ASSERT_EQ returns from the test on failure, and a sink left
    // behind would refer to a destroyed vector.
    SetLogSink({});
    // Counts lines of any level, so an unrelated message would fail the test too. One report per
    // draw would give three.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("compare function 77"), std::string::npos) << lines[0];
}

TEST_F(DeviceTest, ReadsBackWhatWasPresented) {
    device().Clear(ClearTarget, 0xFF00FF00, 1.0f, 0);
    device().Present();
    EXPECT_TRUE(Near(Pixel(5, 5), {0, 255, 0, 255}));  // present keeps the back buffer
}

}  // namespace
}  // namespace plat::testing

namespace plat::testing {
namespace {

// The stream buffer holds what a frame streams at a time; one draw from memory larger than it gets storage of
// its own, and the draws after it go back to the buffer.
TEST_F(DeviceTest, ADrawFromMemoryLargerThanTheStreamBufferStillDraws) {
    device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
    device().SetRenderState(RenderState::Lighting, 0);
    device().SetTextureStageState(0, TextureStageState::ColorOp, U(TextureOp::SelectArg1));
    device().SetTextureStageState(0, TextureStageState::ColorArg1, U(TextureArg::Diffuse));
    UseDiffuseAlpha();
    // 4 MB of triangles, all but the last one empty; the last covers the left half of the picture.
    constexpr std::size_t kTriangles = 60000;
    const Color red = 0xFFFF0000u;
    // The three corners of each filler triangle are the same point, so it takes up vertex data but
    // covers no pixels.
    std::vector<VertexPositionColorTex1> vertices(kTriangles * 3, VertexPositionColorTex1{0.9f, 0.9f, 0.5f, red, 0, 0});
    // On the middle row this triangle spans clip x from -1 to 0, but at the top edge only to -1/3,
    // which is why the pixels are read at half height. Being last in the data, it appears only if
    // the whole array reached the draw.
    vertices[kTriangles * 3 - 3] = {-1.0f, -3.0f, 0.5f, red, 0, 0};
    vertices[kTriangles * 3 - 2] = {-1.0f, 3.0f, 0.5f, red, 0, 0};
    vertices[kTriangles * 3 - 1] = {0.0f, 0.0f, 0.5f, red, 0, 0};
    device().SetVertexFormat(VertexFormat::PositionColorTex1);
    device().DrawPrimitiveUp(PrimitiveType::TriangleList, kTriangles, vertices.data(), sizeof(VertexPositionColorTex1));
    // A small draw straight after the large one, to show that ordinary streaming still works. It
    // spans 0.75 to 0.95 of the width, so 7/8 lies inside it and 5/8 lies between the two shapes.
    DrawClipQuad(0.5f, -0.5f, 0.9f, 0.5f, 0xFF00FF00u);
    EXPECT_TRUE(Near(Pixel(20, kHeight / 2), {255, 0, 0, 255})) << Pixel(20, kHeight / 2);
    EXPECT_TRUE(Near(Pixel(kWidth * 7 / 8, kHeight / 2), {0, 255, 0, 255})) << Pixel(kWidth * 7 / 8, kHeight / 2);
    EXPECT_TRUE(Near(Pixel(kWidth * 5 / 8, kHeight / 2), {0, 0, 0, 255})) << Pixel(kWidth * 5 / 8, kHeight / 2);
}

// Draws from memory are gathered into one where the state allows; the picture must be that of single draws.
// Flat shading is never gathered, and with one colour per quad it looks the same as Gouraud.
TEST_F(DeviceTest, GatheredDrawsMatchSingleDraws) {
    const auto run = [this](ShadeMode shade) {
        device().Clear(ClearTarget | ClearDepth, 0xFF000000, 1.0f, 0);
        device().SetRenderState(RenderState::Lighting, 0);
        device().SetRenderState(RenderState::ShadeMode, U(shade));
        device().SetRenderState(RenderState::AlphaBlendEnable, 1);
        device().SetRenderState(RenderState::SrcBlend, U(BlendFactor::SrcAlpha));
        device().SetRenderState(RenderState::DestBlend, U(BlendFactor::InvSrcAlpha));
        UseDiffuseAlpha();
        for (int i = 0; i < 20; ++i) {
            // A new world matrix before each quad means that gathered quads must still land where
            // their own transform puts them.
            device().SetTransform(TransformKind::World, MatrixTranslation(0.05f * static_cast<float>(i), 0.0f, 0.0f));
            // The grey part peaks at 0x0F * 15 = 0xE1, so it never carries into the next channel
            // or the alpha. For i = 3 it is 0x2D2D2D, and the red of odd quads makes 0x60FF2D2D.
            const Color color = 0x60000000u | (0x0F0F0Fu * static_cast<Color>(i % 16)) | (i % 2 ? 0xFF0000u : 0x00FFu);
            // Quads 0.6 wide move by 0.05, so neighbours overlap and the blend order shows. Depth
            // falls from 0.5 to 0.31, so each later quad passes the depth test over the earlier
            // ones.
            DrawClipQuad(-0.9f, -0.5f, -0.3f, 0.5f, color, 0.5f - 0.01f * static_cast<float>(i));
        }
        device().SetTransform(TransformKind::World, MatrixIdentity());
        return device().ReadBackBufferRgba();
    };
    const std::vector<std::uint8_t> gathered = run(ShadeMode::Gouraud);
    const std::vector<std::uint8_t> single = run(ShadeMode::Flat);
    // Stops here on a mismatch, because the loop below indexes both pictures by the size of the
    // first.
    ASSERT_EQ(gathered.size(), single.size());
    int differing = 0;
    // Counts bytes, not pixels, and lets each differ by 1 to allow for rounding between the two
    // ways of drawing.
    for (std::size_t i = 0; i < gathered.size(); ++i) differing += std::abs(gathered[i] - single[i]) > 1 ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace plat::testing

namespace plat::testing {
namespace {

// A message box drawn through a GL renderer of its own leaves its context current on the drawing thread; the
// next frame takes the device's back.
TEST_F(DeviceTest, AFrameTakesItsContextBackFromAnotherWindow) {
    HiddenWindow other(64, 64);
    ASSERT_TRUE(other.TakeCurrentContext());
    // Makes sure the other window really has the context first; otherwise the check after the
    // clear would prove nothing.
    ASSERT_TRUE(other.HoldsCurrentContext());
    // The first device call after the switch has to take the context back by itself, with no
    // explicit step in between.
    device().Clear(ClearTarget, 0xFF0000FF, 1.0f, 0);
    EXPECT_FALSE(other.HoldsCurrentContext());
    EXPECT_TRUE(Near(Pixel(200, 100), {0, 0, 255, 255})) << Pixel(200, 100);  // beyond the other window's size
}

}  // namespace
}  // namespace plat::testing

namespace plat::testing {
namespace {

// With lighting on and the default (black) material, a vertex colour lights nothing without normals: the
// picture is black with the vertex alpha, where lighting off shows the colour itself.
TEST_F(DeviceTest, LightingWithTheDefaultMaterialLeavesOnlyTheVertexAlpha) {
    Light light;
    light.direction = {0, 0, 1};
    light.diffuse = {1, 1, 1, 1};
    device().SetLight(0, light);
    device().LightEnable(0, true);
    UseDiffuseAlpha();
    for (const bool lighting : {true, false}) {
        // White with full alpha, so that a black pixel with alpha 128 can only come from the quad
        // and not from the background.
        device().Clear(ClearTarget | ClearDepth, 0xFFFFFFFF, 1.0f, 0);
        device().SetRenderState(RenderState::Lighting, U(lighting));
        DrawFullQuad(0x80FF0000);
        ForgetFrame();
        // Blending is never switched on here, so the vertex alpha 0x80 is written as it is, 128 in
        // both cases; only the colour depends on lighting.
        const Rgba want = lighting ? Rgba{0, 0, 0, 128} : Rgba{255, 0, 0, 128};
        EXPECT_TRUE(Near(Pixel(128, 64), want)) << "lighting " << lighting << ": " << Pixel(128, 64);
    }
}

}  // namespace
}  // namespace plat::testing
