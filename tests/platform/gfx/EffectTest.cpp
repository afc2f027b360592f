// Effects: parameters by name with defaults and persistence, the game's matrix layout, pass states saved and
// restored, commit semantics, textures, and compile failures reported as text.
#include <gtest/gtest.h>

#include "platform/gfx/Effect.h"
#include "platform/math/Matrix.h"
#include "tests/platform/gfx/DeviceFixture.h"

namespace plat::testing {
namespace {

// Builds effects from source text, sets their parameters by name, draws quads and reads pixels
// back, so a value is checked by the colour it yields as well as by its getter. The EffectTest
// cases share this source, compiled afresh for each case, so no parameter value carries over
// between them. A draw goes through SetTechnique, Begin, BeginPass, quad, EndPass and End, either
// spelled out or through the fixture's helper. Tests that need other sources use DeviceTest
// directly and compile their own.
const char* const kEffect = R"(// test effect
@common
uniform vec4 Color = vec4(1.0, 1.0, 1.0, 1.0);
uniform mat4 mW;
uniform float Gain = 0.25;
uniform vec3 Offsets[3];
uniform float Flags[6];
uniform sampler2D Tex;
uniform bool UseTex = false;
uniform vec4 Unused[2];
@vertex Screen
out vec2 uv;
void main() {
    gl_Position = vd_ScreenToClip(inPosition);
    uv = inTexCoord;
}
@vertex World
void main() {
    gl_Position = vec4(inPosition.xyz, 1.0) * mW;
}
@fragment Flat
in vec2 uv;
out vec4 color;
void main() {
    vec4 c = Color * (Gain * 4.0) + vec4(Offsets[2], 0.0) + vec4(0.0, Flags[3], 0.0, 0.0);
    color = UseTex ? texture(Tex, uv) : c;
}
@fragment White
out vec4 color;
void main() { color = vec4(1.0); }
@sampler Tex MinFilter=Point MagFilter=Point MipFilter=None AddressU=Clamp AddressV=Clamp
@technique Plain
@pass P0 vertex=Screen fragment=Flat
DepthEnable = false
AlphaBlendEnable = false
CullMode = None
@technique Moved
@pass P0 vertex=World fragment=White
DepthEnable = false
)";

// The device must exist before the effect is compiled, so the base SetUp runs first, and teardown
// goes in the reverse order. A failed ASSERT_NE in SetUp makes gtest skip the test body, so the
// tests use effect_ without checking it; TearDown still runs then, and resetting a null pointer
// does nothing.
class EffectTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        std::string errors;
        effect_ = Effect::CreateFromSource(device(), kEffect, "test.fx", &errors);
        ASSERT_NE(effect_, nullptr) << errors;
    }
    void TearDown() override {
        // As a member, effect_ would otherwise live until the fixture is destroyed, which is after
        // the base TearDown has run.
        effect_.reset();
        DeviceTest::TearDown();
    }
    void DrawPlain() { DrawScreenQuadWith(*effect_, "Plain"); }
    std::unique_ptr<Effect> effect_;
};

TEST_F(EffectTest, ParametersStartAtTheirInitialisers) {
    EXPECT_EQ(effect_->GetFloat("Gain"), 0.25f);
    EXPECT_EQ(effect_->GetValue("Color"), (std::vector<float>{1, 1, 1, 1}));
    // Arrays come back as tightly packed floats: 3 vec3 elements give 9, with no padding to four
    // per element.
    EXPECT_EQ(effect_->GetValue("Offsets").size(), 9u);
    EXPECT_EQ(effect_->GetValue("Flags").size(), 6u);  // the declared size, though only [3] is read
    EXPECT_TRUE(effect_->HasParameter("Tex"));
    // The source calls vd_ScreenToClip without defining it, so the effect code supplies such names
    // itself; they must not show up among the parameters.
    EXPECT_FALSE(effect_->HasParameter("vd_Viewport"));
    // Declared but read by no pass: still a parameter that keeps its value.
    EXPECT_TRUE(effect_->SetVector("Unused", {1, 2, 3, 4}));
    // SetVector on an array fills its first element and leaves the size alone: 2 vec4 elements are
    // 8 floats, and index 3 is the w of element 0.
    EXPECT_EQ(effect_->GetValue("Unused").size(), 8u);
    EXPECT_EQ(effect_->GetValue("Unused")[3], 4.0f);
    EXPECT_TRUE(effect_->HasTechnique("Moved"));
    // Setters report an unknown name or a mismatched type by returning false.
    EXPECT_FALSE(effect_->SetFloat("NoSuchThing", 1.0f));
    EXPECT_FALSE(effect_->SetMatrix("Gain", MatrixIdentity()));  // wrong kind
}

TEST_F(EffectTest, DrawsWithTheValuesSetAndKeepsThem) {
    device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);
    // Gain stays at 0.25, so the shader's factor Gain * 4.0 is 1 and Color reaches the target
    // unscaled: 0.5 * 255 = 127.5, read as 128.
    ASSERT_TRUE(effect_->SetVector("Color", {1.0f, 0.0f, 0.5f, 1.0f}));
    DrawPlain();
    EXPECT_TRUE(Near(Pixel(128, 64), {255, 0, 128, 255})) << Pixel(128, 64);

    // Values persist across techniques and frames; array elements are addressed one by one.
    effect_->SetTechnique("Moved");
    const float offset[3] = {0.0f, 0.0f, 0.25f};
    // The size is in bytes, here 12 for one vec3. Element 2 is the one the shader adds to the
    // colour, so a wrong stride or index would leave blue unchanged.
    ASSERT_TRUE(effect_->SetValueElement("Offsets", 2, offset, sizeof offset));
    const float flag = 0.5f;
    ASSERT_TRUE(effect_->SetValueElement("Flags", 3, &flag, sizeof flag));
    // Blending and depth are off in Plain, so this draw replaces the first one. Color is still (1,
    // 0, 0.5): green becomes 0 + 0.5, or 128, and blue 0.5 + 0.25 = 0.75, or 191.
    DrawPlain();
    EXPECT_TRUE(Near(Pixel(128, 64), {255, 128, 191, 255})) << Pixel(128, 64);
}

TEST_F(EffectTest, MatricesUseTheGamesRowVectorLayout) {
    device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);
    // A small quad at the origin moved right by the translation row: drawn wrongly transposed it would stay.
    ASSERT_TRUE(effect_->SetMatrix("mW", MatrixScaling(0.25f, 0.25f, 1.0f) * MatrixTranslation(0.5f, 0.0f, 0.0f)));
    Matrix back;
    ASSERT_TRUE(effect_->GetMatrix("mW", &back));
    // The translation sits in the fourth row, and GetMatrix returns it in the same layout
    // SetMatrix took.
    EXPECT_EQ(back.m[3][0], 0.5f);
    effect_->SetTechnique("Moved");
    effect_->Begin(nullptr, 0);
    effect_->BeginPass(0);
    DrawClipQuad(-1, -1, 1, 1, 0xFFFFFFFF);
    effect_->EndPass();
    effect_->End();
    EXPECT_TRUE(Near(Pixel(192, 64), {255, 255, 255, 255})) << Pixel(192, 64);  // x = 0.5 in clip space
    // The centre, x = 0 in clip space, lies left of the moved quad and keeps the clear colour.
    EXPECT_TRUE(Near(Pixel(128, 64), {0, 0, 0, 255})) << Pixel(128, 64);
}

TEST_F(EffectTest, BeginWithoutFlagsRestoresTheStatesThePassSet) {
    // Plain turns depth off, so the restore can only be seen if depth was on beforehand.
    ASSERT_EQ(device().GetRenderState(RenderState::DepthEnable), 1u);
    effect_->SetTechnique("Plain");
    effect_->Begin(nullptr, 0);
    effect_->BeginPass(0);
    EXPECT_EQ(device().GetRenderState(RenderState::DepthEnable), 0u);
    EXPECT_EQ(device().GetRenderState(RenderState::CullMode), U(CullMode::None));
    effect_->EndPass();
    effect_->End();
    EXPECT_EQ(device().GetRenderState(RenderState::DepthEnable), 1u);
    EXPECT_EQ(device().GetRenderState(RenderState::CullMode), U(CullMode::CounterClockwise));

    // Plain is still the current technique. With this flag End puts nothing back, so the pass's
    // DepthEnable of 0 stays on the device.
    effect_->Begin(nullptr, Effect::kDoNotSaveState);
    effect_->BeginPass(0);
    effect_->EndPass();
    effect_->End();
    EXPECT_EQ(device().GetRenderState(RenderState::DepthEnable), 0u);
}

TEST_F(EffectTest, ChangesInsideAPassWaitForCommit) {
    device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);
    effect_->SetVector("Color", {0.0f, 0.0f, 1.0f, 1.0f});
    effect_->SetTechnique("Plain");
    effect_->Begin(nullptr, 0);
    effect_->BeginPass(0);
    // BeginPass has already applied blue; this changes the stored value but not what the open pass
    // draws with.
    effect_->SetVector("Color", {1.0f, 0.0f, 0.0f, 1.0f});
    DrawScreenQuad(0, 0, 128, kHeight);  // still blue
    effect_->CommitChanges();
    DrawScreenQuad(128, 0, kWidth, kHeight);  // red
    effect_->EndPass();
    effect_->End();
    EXPECT_TRUE(Near(Pixel(64, 64), {0, 0, 255, 255})) << Pixel(64, 64);
    EXPECT_TRUE(Near(Pixel(192, 64), {255, 0, 0, 255})) << Pixel(192, 64);
}

TEST_F(EffectTest, SamplesTextureParameters) {
    auto texture = GpuTexture::Create(2, 1, 1, UsageNone, Format::A8R8G8B8, Pool::Managed);
    LockedRect lock = texture->LockRect(0);
    // Texels are written as 0xAARRGGBB: red on the left, green on the right. With a single row the
    // pitch does not matter.
    static_cast<std::uint32_t*>(lock.bits)[0] = 0xFFFF0000;
    static_cast<std::uint32_t*>(lock.bits)[1] = 0xFF00FF00;
    texture->UnlockRect(0);
    ASSERT_TRUE(effect_->SetTexture("Tex", texture.get()));
    // UseTex defaults to false, and the shader would then output the computed colour instead of
    // the texture.
    ASSERT_TRUE(effect_->SetBool("UseTex", true));
    device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);
    DrawPlain();
    // Pixels 20 and 236 of 256 sit near u = 0.08 and 0.92, well inside the left and right texel.
    EXPECT_TRUE(Near(Pixel(20, 64), {255, 0, 0, 255})) << Pixel(20, 64);
    EXPECT_TRUE(Near(Pixel(236, 64), {0, 255, 0, 255})) << Pixel(236, 64);
    // Color is a vec4, not a sampler, so a texture is refused.
    EXPECT_FALSE(effect_->SetTexture("Color", texture.get()));
}

TEST_F(DeviceTest, EffectCompileFailuresReturnTheCompilersText) {
    // The expected text is matched as a substring, so a case may pin down just a name or a whole
    // message with its line.
    struct Case {
        const char* name;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"glsl error",
         "@vertex V\nvoid main() { gl_Position = vec4(1.0); }\n@fragment F\nout vec4 c;\n"
         "void main() { c = undefined_name; }\n@technique T\n@pass P vertex=V fragment=F\n",
         "undefined_name"},
        {"unknown state",
         "@vertex V\nvoid main() { gl_Position = vec4(1.0); }\n@fragment F\nout vec4 c;\n"
         "void main() { c = vec4(1.0); }\n@technique T\n@pass P vertex=V fragment=F\nZenable = 1\n",
         "Zenable"},
        {"no technique", "@common\nuniform float a;\n", "no technique"},
        {"missing stage", "@technique T\n@pass P vertex=V fragment=F\n", "vertex="},
        {"stage below its pass",
         "@vertex V\nvoid main() { gl_Position = vec4(1.0); }\n@technique T\n@pass P vertex=V fragment=F\n"
         "@fragment F\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
         "line 4: pass needs a known vertex= and fragment="},
        {"pass outside a technique",
         "@vertex V\nvoid main() { gl_Position = vec4(1.0); }\n@fragment F\nout vec4 c;\n"
         "void main() { c = vec4(1.0); }\n@pass P vertex=V fragment=F\n",
         "line 6: pass outside a technique"},
        {"unknown section", "@common\nuniform float a;\n@shader S\n", "line 3: unknown or malformed section @shader"},
        {"bad sampler state",
         "@common\nuniform sampler2D Tex;\n@vertex V\nvoid main() { gl_Position = vec4(1.0); }\n@fragment F\n"
         "out vec4 c;\nvoid main() { c = texture(Tex, vec2(0.5)); }\n@sampler Tex MinFilter=Cubic\n@technique T\n"
         "@pass P vertex=V fragment=F\n",
         "line 8: bad sampler state value"},
        // An array no pass reads, declared far larger than any pass could read: its floats would not fit an int
        // count, nor memory.
        {"huge declared array",
         "@common\nuniform float a;\nuniform mat4 Huge[200000000];\n@vertex V\n"
         "void main() { gl_Position = vec4(a); }\n@fragment F\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"
         "@technique T\n@pass P vertex=V fragment=F\n",
         "bad.fx line 3: the array Huge declares more than 65536 elements"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(Effect::CreateFromSource(device(), c.source, "bad.fx", &errors), nullptr) << c.name;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.name << ": " << errors;
    }
    std::string errors;
    // A file that cannot be opened also yields null, with its path in the error text.
    EXPECT_EQ(Effect::CreateFromFile(device(), "data/Shader/NoSuchEffect.fx", &errors), nullptr);
    EXPECT_NE(errors.find("data/Shader/NoSuchEffect.fx"), std::string::npos) << errors;
}

}  // namespace
}  // namespace plat::testing

namespace plat::testing {
namespace {

// Render targets 1 to 3 take the further outputs of a pass; setting target 1 back to none stops writing it.
TEST_F(DeviceTest, PassesWriteEveryRenderTargetSet) {
    // Each output has its own colour, red at location 0 and green at location 1, so swapped
    // targets would show.
    const char* const source = R"(@vertex V
void main() { gl_Position = vd_ScreenToClip(inPosition); }
@fragment F
layout(location = 0) out vec4 first;
layout(location = 1) out vec4 second;
void main() { first = vec4(1.0, 0.0, 0.0, 1.0); second = vec4(0.0, 1.0, 0.0, 1.0); }
@technique T
@pass P vertex=V fragment=F
DepthEnable = false
)";
    std::string errors;
    auto effect = Effect::CreateFromSource(device(), source, "two.fx", &errors);
    ASSERT_NE(effect, nullptr) << errors;
    auto a = GpuTexture::Create(kWidth, kHeight, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    auto b = GpuTexture::Create(kWidth, kHeight, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    device().SetRenderTarget(0, a->GetSurfaceLevel(0));
    device().SetRenderTarget(1, b->GetSurfaceLevel(0));
    device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);  // clears both
    DrawScreenQuadWith(*effect, "T");
    std::vector<std::uint8_t> first, second;
    ASSERT_TRUE(device().ReadSurfaceRgba(*a->GetSurfaceLevel(0), &first));
    ASSERT_TRUE(device().ReadSurfaceRgba(*b->GetSurfaceLevel(0), &second));
    // The data is RGBA bytes, so index 0 is the first pixel's red and index 1 its green.
    EXPECT_EQ(first[0], 255);
    EXPECT_EQ(second[1], 255);

    device().SetRenderTarget(1, nullptr);
    // Blue this time, unlike the earlier black: a clear that still reached b would put 255 in its
    // blue byte, index 2.
    device().Clear(ClearTarget, 0xFF0000FF, 1.0f, 0);
    DrawScreenQuadWith(*effect, "T");
    ASSERT_TRUE(device().ReadSurfaceRgba(*b->GetSurfaceLevel(0), &second));
    EXPECT_EQ(second[1], 255);  // untouched by the clear and the draw
    EXPECT_EQ(second[2], 0);
}

}  // namespace
}  // namespace plat::testing
