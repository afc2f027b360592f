// The graphics device: CPU state tables, their delta flush onto GL, targets, clears, draws and present.
#include "platform/gfx/Device.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/gfx/GfxLog.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GlProgram.h"
#include "platform/gfx/GlSampler.h"
#include "platform/os/WindowNative.h"

namespace plat {
namespace {

// What a frame streams at a time (sprites, quads, gathered primitives) stays far below this; a larger upload
// gets storage of its own size for once.
constexpr std::size_t kStreamBufferBytes = 1u << 20;

// B and V turn flags and enumerators into the 32-bit words that the state tables hold. V also
// serves as the array index into those tables.
std::uint32_t B(bool value) { return value ? 1u : 0u; }
template <typename E>
std::uint32_t V(E value) {
    return static_cast<std::uint32_t>(value);
}

// The emulated device's documented defaults, applied at creation (with an automatic depth buffer, so depth
// testing starts on).
struct RenderStateDefault {
    // Each row names its own state, and ResetStates stores by that name, so the order of rows does
    // not matter.
    RenderState state;
    std::uint32_t value;
};
const RenderStateDefault kDefaultRenderStates[] = {
    {RenderState::DepthEnable, B(true)},
    {RenderState::DepthWrite, B(true)},
    {RenderState::DepthFunc, V(CompareFunc::LessEqual)},
    {RenderState::StencilEnable, B(false)},
    {RenderState::StencilFunc, V(CompareFunc::Always)},
    {RenderState::StencilRef, 0},
    {RenderState::StencilMask, 0xFFFFFFFFu},
    {RenderState::StencilWriteMask, 0xFFFFFFFFu},
    {RenderState::StencilFail, V(StencilOp::Keep)},
    {RenderState::StencilDepthFail, V(StencilOp::Keep)},
    {RenderState::StencilPass, V(StencilOp::Keep)},
    {RenderState::AlphaBlendEnable, B(false)},
    {RenderState::BlendOp, V(BlendOp::Add)},
    {RenderState::SrcBlend, V(BlendFactor::One)},
    {RenderState::DestBlend, V(BlendFactor::Zero)},
    {RenderState::SeparateAlphaBlendEnable, B(false)},
    {RenderState::BlendOpAlpha, V(BlendOp::Add)},
    {RenderState::SrcBlendAlpha, V(BlendFactor::One)},
    {RenderState::DestBlendAlpha, V(BlendFactor::Zero)},
    {RenderState::AlphaTestEnable, B(false)},
    {RenderState::AlphaFunc, V(CompareFunc::Always)},
    {RenderState::AlphaRef, 0},
    {RenderState::CullMode, V(CullMode::CounterClockwise)},
    {RenderState::ShadeMode, V(ShadeMode::Gouraud)},
    {RenderState::NormalizeNormals, B(false)},
    {RenderState::SpecularEnable, B(false)},
    {RenderState::FogEnable, B(false)},
    {RenderState::Lighting, B(true)},
    {RenderState::Ambient, 0},
    {RenderState::ColorWriteMask, 0xF},
};
// Compares the number of rows with the number of states, so adding a render state without a row
// here stops the build.
static_assert(std::size(kDefaultRenderStates) == static_cast<std::size_t>(RenderState::Count),
              "every render state has a default");

// Values are positional: they must follow the order of the TextureStageState enumerators, because
// ResetStates copies them straight into a stage's table.
struct StageDefaults {
    std::uint32_t values[static_cast<int>(TextureStageState::Count)];
};
// Stage 0 modulates texture and diffuse colour and selects the texture's alpha; later stages are off.
const StageDefaults kStage0Defaults = {{V(TextureOp::Modulate), V(TextureArg::Texture), V(TextureArg::Current),
                                        V(TextureOp::SelectArg1), V(TextureArg::Texture), V(TextureArg::Current)}};
const StageDefaults kLaterStageDefaults = {{V(TextureOp::Disable), V(TextureArg::Texture), V(TextureArg::Current),
                                            V(TextureOp::Disable), V(TextureArg::Texture), V(TextureArg::Current)}};
// Positional as well, in the order of the SamplerState enumerators.
const std::uint32_t kSamplerDefaults[static_cast<int>(SamplerState::Count)] = {
    V(TextureFilter::Point), V(TextureFilter::Point), V(TextureFilter::None), V(TextureAddress::Wrap),
    V(TextureAddress::Wrap), V(TextureAddress::Wrap), FloatBits(0.0f)};

// The tables hold plain integers, so a value may match no enumerator. Such a value is reported and
// treated as a comparison that passes.
GLenum GlCompare(std::uint32_t func) {
    switch (static_cast<CompareFunc>(func)) {
        case CompareFunc::Never: return GL_NEVER;
        case CompareFunc::Less: return GL_LESS;
        case CompareFunc::Equal: return GL_EQUAL;
        case CompareFunc::LessEqual: return GL_LEQUAL;
        case CompareFunc::Greater: return GL_GREATER;
        case CompareFunc::NotEqual: return GL_NOTEQUAL;
        case CompareFunc::GreaterEqual: return GL_GEQUAL;
        case CompareFunc::Always: return GL_ALWAYS;
    }
    gl::WarnUnmappedOnce("compare function", func);
    return GL_ALWAYS;
}

// The clamping operations map to GL_INCR and GL_DECR, the plain ones to the wrapping forms. With 8
// stencil bits, incrementing 255 stays at 255 in the first case and becomes 0 in the second.
GLenum GlStencilOp(std::uint32_t op) {
    switch (static_cast<StencilOp>(op)) {
        case StencilOp::Keep: return GL_KEEP;
        case StencilOp::Zero: return GL_ZERO;
        case StencilOp::Replace: return GL_REPLACE;
        case StencilOp::IncrementClamp: return GL_INCR;
        case StencilOp::DecrementClamp: return GL_DECR;
        case StencilOp::Invert: return GL_INVERT;
        case StencilOp::Increment: return GL_INCR_WRAP;
        case StencilOp::Decrement: return GL_DECR_WRAP;
    }
    gl::WarnUnmappedOnce("stencil operation", op);
    return GL_KEEP;
}

// GL_MIN and GL_MAX ignore the blend factors; the other three combine the weighted source and
// destination.
GLenum GlBlendOp(std::uint32_t op) {
    switch (static_cast<BlendOp>(op)) {
        case BlendOp::Add: return GL_FUNC_ADD;
        case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
        case BlendOp::ReverseSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case BlendOp::Min: return GL_MIN;
        case BlendOp::Max: return GL_MAX;
    }
    gl::WarnUnmappedOnce("blend operation", op);
    return GL_FUNC_ADD;
}

// Used for colour and alpha factors alike. In the alpha slot the colour factors work on the alpha
// component, as GL defines them.
GLenum GlBlendFactor(std::uint32_t factor) {
    switch (static_cast<BlendFactor>(factor)) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DestAlpha: return GL_DST_ALPHA;
        case BlendFactor::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::DestColor: return GL_DST_COLOR;
        case BlendFactor::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
    }
    gl::WarnUnmappedOnce("blend factor", factor);
    return GL_ONE;
}

// Unlike the state mappings this takes a typed value, but a cast integer can still fall through to
// the warning.
GLenum GlPrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::TriangleList: return GL_TRIANGLES;
        case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
        case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    }
    gl::WarnUnmappedOnce("primitive type", V(type));
    return GL_TRIANGLES;
}

// A list uses three vertices for each triangle. A strip or fan adds one vertex per triangle after
// the first two, so 2 triangles need 4 vertices. Zero primitives must give 0 rather than 2,
// because callers use 0 to skip the draw.
std::uint32_t VertexCount(PrimitiveType type, std::uint32_t primitives) {
    switch (type) {
        case PrimitiveType::TriangleList: return primitives * 3;
        case PrimitiveType::TriangleStrip:
        case PrimitiveType::TriangleFan: return primitives ? primitives + 2 : 0;
    }
    return 0;
}

// Color is packed as ARGB with alpha in the top byte, while GL takes r, g, b, a. 0x80FF0000
// becomes 1, 0, 0 and about 0.502.
void ColorToFloats(Color color, float out[4]) {
    out[0] = static_cast<float>((color >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((color >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(color & 0xFF) / 255.0f;
    out[3] = static_cast<float>((color >> 24) & 0xFF) / 255.0f;
}

// Enables and points the vertex attributes of a layout at the bound array buffer, from byte `offset`.
void SetupAttributes(VertexFormat format, std::size_t offset) {
    // With a buffer bound, GL reads the pointer argument as a byte offset into it, hence the cast
    // from an integer.
    const auto at = [offset](std::size_t bytes) { return reinterpret_cast<const void*>(offset + bytes); };
    // The vertex array may still have attributes enabled from another layout. Left on, they would
    // fetch from the wrong buffer or at the wrong stride. A disabled attribute supplies its
    // constant value instead.
    for (unsigned location = 0; location < 4; ++location) glDisableVertexAttribArray(location);
    const GLsizei stride = static_cast<GLsizei>(VertexStride(format));
    switch (format) {
        case VertexFormat::None: return;
        case VertexFormat::PositionRhwTex1:
            // Four floats of position take bytes 0 to 15, so the texture coordinates start at 16.
            glEnableVertexAttribArray(gl::kPosition);
            glVertexAttribPointer(gl::kPosition, 4, GL_FLOAT, GL_FALSE, stride, at(0));
            glEnableVertexAttribArray(gl::kTexCoord);
            glVertexAttribPointer(gl::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(16));
            return;
        case VertexFormat::PositionColorTex1:
            glEnableVertexAttribArray(gl::kPosition);
            glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
            glEnableVertexAttribArray(gl::kColor);
            // The packed ARGB word is stored B, G, R, A in memory.
            glVertexAttribPointer(gl::kColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(12));
            glEnableVertexAttribArray(gl::kTexCoord);
            glVertexAttribPointer(gl::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(16));
            return;
        // Position and normal take 12 bytes each, which puts the texture coordinates at 24.
        case VertexFormat::PositionNormalTex1:
            glEnableVertexAttribArray(gl::kPosition);
            glVertexAttribPointer(gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
            glEnableVertexAttribArray(gl::kNormal);
            glVertexAttribPointer(gl::kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(12));
            glEnableVertexAttribArray(gl::kTexCoord);
            glVertexAttribPointer(gl::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(24));
            return;
    }
}

// Makes a texture level the colour source of reads and blits, through the device's read framebuffer.
void AttachForReading(unsigned readFramebuffer, unsigned texture, std::uint32_t level) {
    // Leaves the read binding changed. The methods that use this bind another framebuffer to
    // GL_FRAMEBUFFER when they finish, which resets both the read and the draw side.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture,
                           static_cast<GLint>(level));
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}

// The texels of a colour surface, top row first, into `out` (sized by the caller).
void ReadTexels(unsigned readFramebuffer, const Surface& surface, GLint rowAlignment, GLenum format, GLenum type,
                void* out) {
    AttachForReading(readFramebuffer, surface.Texture()->GlName(), surface.Level());
    // Pack alignment is global GL state, so it is set before each read instead of being assumed.
    glPixelStorei(GL_PACK_ALIGNMENT, rowAlignment);
    // Row 0 in GL's terms is the top row here, because targets are stored top row first; no flip
    // is needed.
    glReadPixels(0, 0, static_cast<GLsizei>(surface.Width()), static_cast<GLsizei>(surface.Height()), format, type,
                 out);
}

// Set by Create once a device is fully initialised and cleared by the destructor. It backs the
// assertion that devices do not coexist.
Device* g_liveDevice = nullptr;

}  // namespace

// Bytes from one vertex to the next. The draw methods compare the caller's stride with this and
// skip the draw on a mismatch; None gives 0, so they must turn it away before StreamRaw divides by
// the stride.
unsigned VertexStride(VertexFormat format) {
    switch (format) {
        case VertexFormat::None: return 0;
        case VertexFormat::PositionRhwTex1: return sizeof(VertexPositionRhwTex1);
        case VertexFormat::PositionColorTex1: return sizeof(VertexPositionColorTex1);
        case VertexFormat::PositionNormalTex1: return sizeof(VertexPositionNormalTex1);
    }
    return 0;
}

// Copies the bits with memcpy because reading a float through an integer pointer is undefined
// behaviour. 1.0f gives 0x3F800000. BitsToFloat is the exact inverse.
std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsToFloat(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// ---------------------------------------------------------------------------------------------------------
// Fixed-function programs

struct Device::FixedFunctionKey {
    // These fields change the text of the generated shaders. Values that merely change numbers,
    // such as matrices, the light's colour or the alpha reference, are uniforms and stay out of
    // the key, so altering them builds no new program.
    VertexFormat format = VertexFormat::None;
    bool texture = false;
    std::uint32_t colorOp = 0, colorArg1 = 0, colorArg2 = 0, alphaOp = 0, alphaArg1 = 0, alphaArg2 = 0;
    bool lighting = false;
    bool light0 = false;
    bool alphaTest = false;
    std::uint32_t alphaFunc = 0;
    bool flat = false;

    // Packs the fields into 24 bits, the first one ending up highest. Each width must hold the
    // largest value of its field: put masks off excess bits, and two different keys could then
    // share one cached program. A new field that affects the shader text must be added here too.
    std::uint64_t Pack() const {
        std::uint64_t k = 0;
        const auto put = [&k](std::uint64_t value, int bits) { k = (k << bits) | (value & ((1u << bits) - 1)); };
        put(V(format), 2);
        put(texture, 1);
        put(colorOp, 3);
        put(colorArg1, 2);
        put(colorArg2, 2);
        put(alphaOp, 3);
        put(alphaArg1, 2);
        put(alphaArg2, 2);
        put(lighting, 1);
        put(light0, 1);
        put(alphaTest, 1);
        put(alphaFunc, 3);
        put(flat, 1);
        return k;
    }
};

struct Device::FixedFunctionProgram {
    gl::Program program;  // empty when it did not build (draws then use no program)
    // GL gives -1 for a uniform that the linked program does not use, and ignores uploads to that
    // location. The uploads therefore need no test for each one.
    int worldViewProj = -1, world = -1, lightDir = -1, lightDiffuse = -1, viewport = -1, alphaRef = -1, sampler = -1;
};

namespace {

// Only one stage is generated, so Current has no earlier result to refer to and means the vertex
// colour, just like Diffuse. An unknown argument is treated the same way.
const char* ArgExpression(std::uint32_t arg, bool alpha) {
    switch (static_cast<TextureArg>(arg)) {
        case TextureArg::Diffuse:
        case TextureArg::Current: return alpha ? "vColor.a" : "vColor.rgb";
        case TextureArg::Texture: return alpha ? "tex.a" : "tex.rgb";
    }
    return alpha ? "vColor.a" : "vColor.rgb";
}

// Returns GLSL text for one half of the stage, either rgb or alpha. The default colour stage
// (Modulate, Texture, Current) gives "(tex.rgb * vColor.rgb)".
std::string CombinerExpression(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, bool alpha) {
    const std::string a = ArgExpression(arg1, alpha), b = ArgExpression(arg2, alpha);
    switch (static_cast<TextureOp>(op)) {
        case TextureOp::Disable: return alpha ? "vColor.a" : "vColor.rgb";
        case TextureOp::SelectArg1: return a;
        case TextureOp::SelectArg2: return b;
        case TextureOp::Modulate: return "(" + a + " * " + b + ")";
        // The sum is clamped here, before the alpha test and blending see it. The bound must have
        // the operands' type, so alpha uses 1.0 and colour uses vec3(1.0).
        case TextureOp::Add: return "min(" + a + " + " + b + (alpha ? ", 1.0)" : ", vec3(1.0))");
    }
    gl::WarnUnmappedOnce("texture operation", op);
    return a;
}

// Yields the condition for keeping a fragment, in terms of the shader locals a and ref. The caller
// negates it to discard.
const char* AlphaTestCondition(std::uint32_t func) {
    switch (static_cast<CompareFunc>(func)) {
        case CompareFunc::Never: return "false";
        case CompareFunc::Less: return "a < ref";
        case CompareFunc::Equal: return "a == ref";
        case CompareFunc::LessEqual: return "a <= ref";
        case CompareFunc::Greater: return "a > ref";
        case CompareFunc::NotEqual: return "a != ref";
        case CompareFunc::GreaterEqual: return "a >= ref";
        case CompareFunc::Always: return "true";
    }
    return "true";
}

}  // namespace

// Returns the cached program for a key, generating and building it on first use. The map owns the
// result and the returned pointer is never null, even when the build failed.
Device::FixedFunctionProgram* Device::FixedFunctionProgramFor(const FixedFunctionKey& key) {
    const std::uint64_t packed = key.Pack();
    auto found = fixedFunctionPrograms_.find(packed);
    if (found != fixedFunctionPrograms_.end()) return found->second.get();

    // The three flags follow from the vertex format, which is part of the key, so the text depends
    // on nothing outside the key.
    const bool pretransformed = key.format == VertexFormat::PositionRhwTex1;
    const bool hasColor = key.format == VertexFormat::PositionColorTex1;
    const bool hasNormal = key.format == VertexFormat::PositionNormalTex1;
    // The qualifier goes in front of vColor in both shaders, since GLSL wants the two stages to
    // agree about flat.
    const char* interpolation = key.flat ? "flat " : "";

    std::string vs = gl::kVertexPrelude;
    vs += "uniform mat4 uWorldViewProj;\nuniform mat4 uWorld;\nuniform vec3 uLightDir;\nuniform vec4 uLightDiffuse;\n";
    vs += std::string(interpolation) + "out vec4 vColor;\nout vec2 vTexCoord;\nvoid main() {\n";
    vs += pretransformed ? "    gl_Position = vd_ScreenToClip(inPosition);\n"
                         : "    gl_Position = vec4(inPosition.xyz, 1.0) * uWorldViewProj;\n";
    // Pretransformed vertices skip lighting even when it is enabled, and take the white colour of
    // the else branch.
    if (key.lighting && !pretransformed) {
        // The default material is black; a vertex colour stands in for its diffuse colour.
        vs += hasColor ? "    vec4 diffuse = inColor;\n" : "    vec4 diffuse = vec4(0.0);\n";
        // Lighting needs both a directional light and a normal. Without either, the result is
        // black but keeps the diffuse alpha, so blending still works on it.
        if (key.light0 && hasNormal) {
            vs +=
                "    vec3 n = normalize(inNormal * mat3(uWorld));\n"
                "    float lambert = max(dot(n, -normalize(uLightDir)), 0.0);\n"
                "    vColor = vec4(diffuse.rgb * uLightDiffuse.rgb * lambert, diffuse.a);\n";
        } else {
            vs += "    vColor = vec4(0.0, 0.0, 0.0, diffuse.a);\n";
        }
    } else {
        // Formats without a vertex colour use opaque white, which leaves the texture unchanged
        // under Modulate.
        vs += hasColor ? "    vColor = inColor;\n" : "    vColor = vec4(1.0);\n";
    }
    vs += "    vTexCoord = inTexCoord;\n}\n";
    vs += gl::kVertexEpilogue;

    std::string fs = gl::kFragmentPrelude;
    fs += std::string(interpolation) +
        "in vec4 vColor;\nin vec2 vTexCoord;\nuniform sampler2D uTexture;\n"
        "uniform float uAlphaRef;\nout vec4 fragColor;\nvoid main() {\n";
    // With no texture bound, white stands in for the texel, so the same combiner text works and
    // Modulate yields the vertex colour.
    fs += key.texture ? "    vec4 tex = texture(uTexture, vTexCoord);\n" : "    vec4 tex = vec4(1.0);\n";
    fs += "    vec3 rgb = " + CombinerExpression(key.colorOp, key.colorArg1, key.colorArg2, false) + ";\n";
    // A disabled colour stage ends the cascade: its alpha stage is ignored as well.
    fs += "    float a = " +
        (static_cast<TextureOp>(key.colorOp) == TextureOp::Disable
             ? std::string("vColor.a")
             : CombinerExpression(key.alphaOp, key.alphaArg1, key.alphaArg2, true)) +
        ";\n";
    if (key.alphaTest) {
        // Alpha is rounded to a multiple of 1/255 before the comparison, because the reference is
        // an 8-bit value over 255. An alpha of 0.5 becomes floor(128.0) / 255 and equals a
        // reference of 128; unrounded, it would not. The rounded value is also what gets written
        // out.
        fs += "    float ref = uAlphaRef;\n    a = floor(a * 255.0 + 0.5) / 255.0;\n";
        fs += std::string("    if (!(") + AlphaTestCondition(key.alphaFunc) + ")) discard;\n";
    }
    fs += "    fragColor = vec4(rgb, a);\n}\n";

    std::string log;
    auto program = std::make_unique<FixedFunctionProgram>();
    program->program = gl::BuildProgram(vs, fs, &log);
    // The name is 0 when building failed. The locations then keep their -1 values.
    if (const unsigned name = program->program.Get(); !name) {
        LogError(gl::kLogTag, "a fixed-function program did not build:\n%s", log.c_str());
    } else {
        program->worldViewProj = glGetUniformLocation(name, "uWorldViewProj");
        program->world = glGetUniformLocation(name, "uWorld");
        program->lightDir = glGetUniformLocation(name, "uLightDir");
        program->lightDiffuse = glGetUniformLocation(name, "uLightDiffuse");
        program->viewport = glGetUniformLocation(name, "vd_Viewport");
        program->alphaRef = glGetUniformLocation(name, "uAlphaRef");
        program->sampler = glGetUniformLocation(name, "uTexture");
    }
    FixedFunctionProgram* raw = program.get();
    // Failed programs are stored as well, so a broken key is logged and compiled once instead of
    // at each draw that uses it.
    fixedFunctionPrograms_.emplace(packed, std::move(program));
    return raw;
}

// Selects the program for the current state and uploads its uniforms. Pass worldInVertices when
// the positions have already gone through the world matrix, as FlushGathered does; applying it
// again would move them twice.
void Device::UseFixedFunctionProgram(bool worldInVertices) {
    // Only stage 0 takes part in fixed-function drawing. Settings of later stages are stored and
    // can be read back, but do not reach the shader.
    const auto& stage = stageStates_[0];
    FixedFunctionKey key;
    key.format = vertexFormat_;
    key.texture = textures_[0] != nullptr;
    key.colorOp = stage[V(TextureStageState::ColorOp)];
    key.colorArg1 = stage[V(TextureStageState::ColorArg1)];
    key.colorArg2 = stage[V(TextureStageState::ColorArg2)];
    key.alphaOp = stage[V(TextureStageState::AlphaOp)];
    key.alphaArg1 = stage[V(TextureStageState::AlphaArg1)];
    key.alphaArg2 = stage[V(TextureStageState::AlphaArg2)];
    key.lighting = renderStates_[V(RenderState::Lighting)] != 0;
    // Lights of other types count as off, which under lighting means black.
    key.light0 = light0Enabled_ && light0_.type == LightType::Directional;
    key.alphaTest = renderStates_[V(RenderState::AlphaTestEnable)] != 0;
    // The function is zeroed while the test is off, so changing an unused setting does not build
    // another program.
    key.alphaFunc = key.alphaTest ? renderStates_[V(RenderState::AlphaFunc)] : 0;
    key.flat = static_cast<ShadeMode>(renderStates_[V(RenderState::ShadeMode)]) == ShadeMode::Flat;

    const FixedFunctionProgram* program = FixedFunctionProgramFor(key);
    glUseProgram(program->program.Get());
    // The failed program left no program in use, and uploading uniforms then would raise GL
    // errors.
    if (!program->program) return;
    static const Matrix kIdentity;
    const Matrix& world = worldInVertices ? kIdentity : transforms_[V(TransformKind::World)];
    // Vectors are rows, so the matrix applied first stands on the left: world, then view, then
    // projection.
    const Matrix wvp = world * transforms_[V(TransformKind::View)] * transforms_[V(TransformKind::Projection)];
    // Row-vector matrices go up transposed so that GLSL's `v * M` multiplies as the game does.
    glUniformMatrix4fv(program->worldViewProj, 1, GL_TRUE, &wvp.m[0][0]);
    glUniformMatrix4fv(program->world, 1, GL_TRUE, &world.m[0][0]);
    glUniform3f(program->lightDir, light0_.direction.x, light0_.direction.y, light0_.direction.z);
    glUniform4f(program->lightDiffuse, light0_.diffuse.r, light0_.diffuse.g, light0_.diffuse.b, light0_.diffuse.a);
    glUniform4f(program->viewport, static_cast<float>(viewport_.x), static_cast<float>(viewport_.y),
                static_cast<float>(viewport_.width), static_cast<float>(viewport_.height));
    // Only the low 8 bits of the reference count: 0x180 acts like 0x80, giving 128 / 255.
    glUniform1f(program->alphaRef, static_cast<float>(renderStates_[V(RenderState::AlphaRef)] & 0xFF) / 255.0f);
    glUniform1i(program->sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_[0] ? textures_[0]->GlName() : 0);
    // A sampler object overrides the texture's own filter and wrap settings, so what ApplySampler0
    // wrote decides how unit 0 samples.
    glBindSampler(0, sampler0_.Get());
}

// ---------------------------------------------------------------------------------------------------------
// Creation

std::unique_ptr<Device> Device::Create(const Window& window, std::uint32_t width, std::uint32_t height,
                                       std::string* error) {
    return Create(NativeHandle(window), width, height, error);
}

std::unique_ptr<Device> Device::Create(SDL_Window* window, std::uint32_t width, std::uint32_t height,
                                       std::string* error) {
    // This check disappears in builds with NDEBUG, so callers must keep to one device themselves.
    assert(g_liveDevice == nullptr && "one graphics device at a time");
    if (!window || width == 0 || height == 0) {
        *error = "no window";
        return nullptr;
    }
    std::string reasons;
    // Tries up to three context configurations. Each attempt starts from a new Device, so nothing
    // from a failed one carries over, and the reasons add up to the error text. On success *error
    // is left alone.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const char* reason = nullptr;
        std::unique_ptr<Device> device(new Device());
        if (device->contexts_.Create(window, attempt, &reason)) {
            if (device->Initialize(width, height)) {
                // Published only after Initialize has succeeded; a device dropped by a failed
                // attempt was never the live one.
                g_liveDevice = device.get();
                return device;
            }
            reason = "the context lacks what the device needs";
        }
        reasons += std::string("attempt ") + std::to_string(attempt + 1) + ": " + (reason ? reason : "?") + "\n";
    }
    *error = reasons;
    return nullptr;
}

// Needs a current GL context, which Create has just made. Returning false makes Create discard
// this device and try the next configuration.
bool Device::Initialize(std::uint32_t width, std::uint32_t height) {
    width_ = width;
    height_ = height;
    // One framebuffer holds the drawing targets, while reading and copying have their own. Reads
    // and blits can then attach what they like without disturbing the attachments tracked in
    // attachedIds_.
    framebuffer_ = gl::Framebuffer::Generate();
    readFramebuffer_ = gl::Framebuffer::Generate();
    copyFramebuffer_ = gl::Framebuffer::Generate();
    sampler0_ = gl::Sampler::Generate();
    streamBuffer_ = gl::Buffer::Generate();
    // Must be bound before the loop below: glVertexAttribPointer records the array buffer bound at
    // the time of the call.
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_.Get());
    glBufferData(GL_ARRAY_BUFFER, kStreamBufferBytes, nullptr, GL_STREAM_DRAW);
    streamCapacity_ = kStreamBufferBytes;
    for (gl::VertexArray& vertexArray : vertexArrays_) vertexArray = gl::VertexArray::Generate();
    // Vertex arrays 1 to 3 are set up once for the stream buffer, one for each format. Slot 0
    // belongs to VertexFormat::None, which is never drawn, and BindVertexArray uses it for other
    // buffers.
    for (int format = 1; format < 4; ++format) {
        glBindVertexArray(vertexArrays_[format].Get());
        SetupAttributes(static_cast<VertexFormat>(format), 0);
    }
    glBindVertexArray(0);
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);  // flat shading takes the first vertex's colour

    // Drawing goes to this texture, not to the window. Present copies it over, so the back buffer
    // keeps the requested size even if the window has another.
    backBufferTexture_ = GpuTexture::Create(width, height, 1, UsageRenderTarget, Format::A8R8G8B8, Pool::Default);
    autoDepthStencil_ = Surface::CreateDepthStencil(width, height, Format::D24S8);
    if (!backBufferTexture_ || !autoDepthStencil_) return false;
    backBuffer_ = backBufferTexture_->GetSurfaceLevel(0);
    renderTargets_[0] = backBuffer_;
    depthStencil_ = autoDepthStencil_;
    viewport_ = Viewport{0, 0, static_cast<int>(width), static_cast<int>(height), 0.0f, 1.0f};
    ResetStates();
    // Attaches the targets chosen above, so that the completeness check below looks at the
    // framebuffer as draws will use it.
    BindTargetsAndViewport();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    // Also catches an error raised by the earlier calls of this method, such as a failed
    // allocation.
    return glGetError() == GL_NO_ERROR;
}

// Writes the tables directly and does not flush gathered draws, so none may be pending, as is the
// case in Initialize. Bound textures, targets, viewport and vertex format are left as they are.
void Device::ResetStates() {
    for (const auto& entry : kDefaultRenderStates) renderStates_[V(entry.state)] = entry.value;
    for (int stage = 0; stage < kMaxTextureStages; ++stage) {
        const StageDefaults& defaults = stage == 0 ? kStage0Defaults : kLaterStageDefaults;
        std::copy(std::begin(defaults.values), std::end(defaults.values), stageStates_[stage].begin());
    }
    for (auto& sampler : samplerStates_)
        std::copy(std::begin(kSamplerDefaults), std::end(kSamplerDefaults), sampler.begin());
    transforms_ = {};
    light0_ = Light{};
    light0Enabled_ = false;
    // The tables no longer match what was last sent, so the next draw sends the full state.
    glStateValid_ = false;
}

// Also runs for a device that Create gives up on; the pointer is still null then.
Device::~Device() { g_liveDevice = nullptr; }

// ---------------------------------------------------------------------------------------------------------
// State

void Device::SetRenderState(RenderState state, std::uint32_t value) { ChangeState(renderStates_[V(state)], value); }
std::uint32_t Device::GetRenderState(RenderState state) const { return renderStates_[V(state)]; }

void Device::SetTextureStageState(int stage, TextureStageState state, std::uint32_t value) {
    // An index out of range is ignored on writing and reads back as 0. Samplers below follow the
    // same rule.
    if (stage < 0 || stage >= kMaxTextureStages) return;
    ChangeState(stageStates_[stage][V(state)], value);
}
std::uint32_t Device::GetTextureStageState(int stage, TextureStageState state) const {
    if (stage < 0 || stage >= kMaxTextureStages) return 0;
    return stageStates_[stage][V(state)];
}

void Device::SetSamplerState(int sampler, SamplerState state, std::uint32_t value) {
    if (sampler < 0 || sampler >= kMaxSamplers) return;
    ChangeState(samplerStates_[sampler][V(state)], value);
}
std::uint32_t Device::GetSamplerState(int sampler, SamplerState state) const {
    if (sampler < 0 || sampler >= kMaxSamplers) return 0;
    return samplerStates_[sampler][V(state)];
}

void Device::SetTransform(TransformKind kind, const Matrix& matrix) {
    // Gathered draws carry their own world transform; view and projection are shared.
    if (kind != TransformKind::World) FlushGathered();
    transforms_[V(kind)] = matrix;
}
const Matrix& Device::GetTransform(TransformKind kind) const { return transforms_[V(kind)]; }

bool Device::SetLight(int index, const Light& light) {
    // There is a single light. Any other index is refused and changes nothing.
    if (index != 0) return false;
    // Gathered draws use the state current when they are flushed, so they have to go out before
    // the state changes. The same order, flush and then store, holds in the setters below.
    FlushGathered();
    light0_ = light;
    return true;
}
bool Device::GetLight(int index, Light* light) const {
    if (index != 0) return false;
    *light = light0_;
    return true;
}
bool Device::LightEnable(int index, bool enable) {
    if (index != 0) return false;
    FlushGathered();
    light0Enabled_ = enable;
    return true;
}
// Tells whether the light is switched on, not whether it contributes: that also takes lighting and
// a directional type.
bool Device::IsLightEnabled(int index) const { return index == 0 && light0Enabled_; }

void Device::SetViewport(const Viewport& viewport) {
    FlushGathered();
    viewport_ = viewport;
    // The GL viewport is not touched until BindTargetsAndViewport next runs, so several changes in
    // a row cost one update.
    targetsDirty_ = true;
}

// Returns false for an index out of range, for a depth surface, and for null at index 0, which
// must stay filled. At other indices null unbinds the target.
bool Device::SetRenderTarget(int index, std::shared_ptr<Surface> surface) {
    if (index < 0 || index >= kMaxRenderTargets) return false;
    if (surface && surface->IsDepthStencil()) return false;
    FlushGathered();
    if (index == 0) {
        if (!surface) return false;
        // A new main target resets the viewport to its whole area. A custom viewport must
        // therefore be set after the target, or it is lost. Other indices leave the viewport
        // alone.
        viewport_ = Viewport{0, 0, static_cast<int>(surface->Width()), static_cast<int>(surface->Height()), 0.0f, 1.0f};
    }
    renderTargets_[index] = std::move(surface);
    targetsDirty_ = true;
    return true;
}
std::shared_ptr<Surface> Device::GetRenderTarget(int index) const {
    if (index < 0 || index >= kMaxRenderTargets) return nullptr;
    return renderTargets_[index];
}
void Device::SetDepthStencilSurface(std::shared_ptr<Surface> surface) {
    // A colour surface is ignored and the current one stays bound. Null is accepted and means
    // drawing without depth and stencil.
    if (surface && !surface->IsDepthStencil()) return;
    FlushGathered();
    depthStencil_ = std::move(surface);
    targetsDirty_ = true;
}
std::shared_ptr<Surface> Device::GetDepthStencilSurface() const { return depthStencil_; }

void Device::SetTexture(int stage, GpuTexture* texture) {
    if (stage < 0 || stage >= kMaxTextureStages) return;
    // Gathered draws sample whatever is bound when they are flushed, so they must be drawn before
    // another texture takes over. Setting the same texture again keeps the batch together.
    if (textures_[stage].get() != texture) FlushGathered();
    // The device shares ownership, so the texture must itself be held by a shared_ptr; otherwise
    // shared_from_this throws. A bound texture outlives the caller's own reference.
    textures_[stage] = texture ? texture->shared_from_this() : nullptr;
}
GpuTexture* Device::GetTexture(int stage) const {
    if (stage < 0 || stage >= kMaxTextureStages) return nullptr;
    return textures_[stage].get();
}

void Device::SetVertexFormat(VertexFormat format) { ChangeState(vertexFormat_, format); }

// While on, every draw resends the render states, sampler 0, targets and viewport, whether or not
// they changed.
void Device::SetForceFullStateApply(bool force) {
    FlushGathered();
    forceFullApply_ = force;
}

// Null returns to the fixed-function programs. The pointer is not owned here, so the object must
// stay alive until it is replaced.
void Device::SetProgramOverride(ProgramOverride* program) {
    FlushGathered();
    programOverride_ = program;
}

void Device::InvalidateGlState() {
    FlushGathered();
    glStateValid_ = false;
    // The targets and viewport are walked again, but attachedIds_ stays: attachments belong to the
    // framebuffer object, not to the context's general state.
    targetsDirty_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// Flush

void Device::BindTargetsAndViewport() {
    // FlushGathered reaches this method again through ApplyStateForDraw. The nested call returns
    // at once because the count has been zeroed by then.
    FlushGathered();
    // Bound on each call, even when nothing is dirty.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    if (targetsDirty_ || forceFullApply_) {
        GLenum drawBuffers[kMaxRenderTargets];
        int count = 0;
        for (int i = 0; i < kMaxRenderTargets; ++i) {
            const Surface* target = renderTargets_[i].get();
            // Id 0 stands for an empty slot, so a surface whose id were 0 would not be attached.
            const std::uint64_t id = target ? target->Id() : 0;
            if (id != attachedIds_[i] || forceFullApply_) {
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D,
                                       target ? target->Texture()->GlName() : 0,
                                       target ? static_cast<GLint>(target->Level()) : 0);
                attachedIds_[i] = id;
            }
            drawBuffers[i] = target ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
            // Ends up one past the last bound target. Gaps below it are passed as GL_NONE, which
            // keeps each shader output matched to its index.
            if (target) count = i + 1;
        }
        glDrawBuffers(count, drawBuffers);
        // The slot after the colour targets remembers the depth and stencil attachment.
        const std::uint64_t depthId = depthStencil_ ? depthStencil_->Id() : 0;
        if (depthId != attachedIds_[kMaxRenderTargets] || forceFullApply_) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depthStencil_ ? depthStencil_->RenderbufferName() : 0);
            attachedIds_[kMaxRenderTargets] = depthId;
        }
        glViewport(static_cast<GLint>(viewport_.x), static_cast<GLint>(viewport_.y),
                   static_cast<GLsizei>(viewport_.width), static_cast<GLsizei>(viewport_.height));
        glDepthRange(viewport_.minZ, viewport_.maxZ);
        targetsDirty_ = false;
    }
}

// Sends the groups that contain a changed state, or all of them when full is set. States share a
// group where they feed the same GL feature: glBlendFuncSeparate, for instance, takes all four
// factors, so a change in one has to resend the others.
void Device::ApplyRenderStates(bool full) {
    const auto& rs = renderStates_;
    // A copy of the table as last sent. It describes GL only while glStateValid_ holds, which is
    // why full skips the comparison.
    auto& applied = appliedRenderStates_;
    const auto changed = [&](std::initializer_list<RenderState> group) {
        if (full) return true;
        for (RenderState s : group)
            if (rs[V(s)] != applied[V(s)]) return true;
        return false;
    };
    const auto enable = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };
    using RS = RenderState;

    if (changed({RS::DepthEnable, RS::DepthWrite, RS::DepthFunc})) {
        enable(GL_DEPTH_TEST, rs[V(RS::DepthEnable)] != 0);
        glDepthMask(rs[V(RS::DepthWrite)] ? GL_TRUE : GL_FALSE);
        glDepthFunc(GlCompare(rs[V(RS::DepthFunc)]));
    }
    if (changed({RS::StencilEnable, RS::StencilFunc, RS::StencilRef, RS::StencilMask, RS::StencilWriteMask,
                 RS::StencilFail, RS::StencilDepthFail, RS::StencilPass})) {
        enable(GL_STENCIL_TEST, rs[V(RS::StencilEnable)] != 0);
        glStencilFunc(GlCompare(rs[V(RS::StencilFunc)]), static_cast<GLint>(rs[V(RS::StencilRef)]),
                      rs[V(RS::StencilMask)]);
        glStencilMask(rs[V(RS::StencilWriteMask)]);
        glStencilOp(GlStencilOp(rs[V(RS::StencilFail)]), GlStencilOp(rs[V(RS::StencilDepthFail)]),
                    GlStencilOp(rs[V(RS::StencilPass)]));
    }
    if (changed({RS::AlphaBlendEnable, RS::BlendOp, RS::SrcBlend, RS::DestBlend, RS::SeparateAlphaBlendEnable,
                 RS::BlendOpAlpha, RS::SrcBlendAlpha, RS::DestBlendAlpha})) {
        enable(GL_BLEND, rs[V(RS::AlphaBlendEnable)] != 0);
        const bool separate = rs[V(RS::SeparateAlphaBlendEnable)] != 0;
        // With separate alpha blending off, the alpha channel uses the colour's operation and
        // factors. The alpha states keep their values for when it is turned on.
        const RS opA = separate ? RS::BlendOpAlpha : RS::BlendOp;
        const RS srcA = separate ? RS::SrcBlendAlpha : RS::SrcBlend;
        const RS dstA = separate ? RS::DestBlendAlpha : RS::DestBlend;
        glBlendEquationSeparate(GlBlendOp(rs[V(RS::BlendOp)]), GlBlendOp(rs[V(opA)]));
        glBlendFuncSeparate(GlBlendFactor(rs[V(RS::SrcBlend)]), GlBlendFactor(rs[V(RS::DestBlend)]),
                            GlBlendFactor(rs[V(srcA)]), GlBlendFactor(rs[V(dstA)]));
    }
    if (changed({RS::CullMode})) {
        // Our targets are stored top row first, so the game's clockwise fronts are GL's counter-clockwise.
        glFrontFace(GL_CCW);
        switch (static_cast<CullMode>(rs[V(RS::CullMode)])) {
            case CullMode::None: glDisable(GL_CULL_FACE); break;
            case CullMode::Clockwise:
                glEnable(GL_CULL_FACE);
                // GL names the side to remove, so culling clockwise triangles, which are the
                // fronts here, means GL_FRONT.
                glCullFace(GL_FRONT);
                break;
            case CullMode::CounterClockwise:
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                break;
            // An unknown mode is reported and leaves culling as it was.
            default: gl::WarnUnmappedOnce("cull mode", rs[V(RS::CullMode)]); break;
        }
    }
    if (changed({RS::ColorWriteMask})) {
        const std::uint32_t mask = rs[V(RS::ColorWriteMask)];
        // Bits 0 to 3 enable red, green, blue and alpha; the default 0xF writes them all.
        glColorMask(mask & 1 ? GL_TRUE : GL_FALSE, mask & 2 ? GL_TRUE : GL_FALSE, mask & 4 ? GL_TRUE : GL_FALSE,
                    mask & 8 ? GL_TRUE : GL_FALSE);
    }
    // Scissoring is not part of the tables and ordinary draws must not be clipped, so a full apply
    // switches off what other GL code may have left on.
    if (full) glDisable(GL_SCISSOR_TEST);
    // Must stay last, since the lambda compares against this copy while the groups are being sent.
    applied = rs;
}

// The object sampler0_ mirrors the first sampler's table. Later samplers are stored but not
// applied here.
void Device::ApplySampler0(bool full) {
    const auto& s = samplerStates_[0];
    if (!full && s == appliedSampler0_) return;
    gl::ApplySamplerStates(sampler0_.Get(), s);
    appliedSampler0_ = s;
}

// For draws that are not gathered. Earlier gathered draws go out first, which preserves the order
// in which the caller issued them.
void Device::FlushState() {
    FlushGathered();
    ApplyStateForDraw(false);
}

// Sends the state in dependency order: targets, render states, sampler, then the program. Both
// kinds of draw end up here; the flag is true only for gathered vertices.
void Device::ApplyStateForDraw(bool worldInVertices) {
    assert(gl::OnDrawingThread() && "the device draws on the thread that created it");
    // Read once, so that the states and the sampler make the same choice.
    const bool full = forceFullApply_ || !glStateValid_;
    BindTargetsAndViewport();
    ApplyRenderStates(full);
    ApplySampler0(full);
    glStateValid_ = true;
    if (programOverride_) {
        // An override receives the viewport and replaces the whole fixed-function step, including
        // its binding of texture and sampler 0.
        programOverride_->Apply(viewport_);
    } else {
        UseFixedFunctionProgram(worldInVertices);
    }
}

// For callers that issue their own draw. Flushing first matters: a flush after the upload could
// replace the storage and lose the vertices just written. Returns the number of the first vertex.
std::int32_t Device::StreamVertices(const void* vertices, std::uint32_t bytes, std::uint32_t stride) {
    FlushGathered();
    return StreamRaw(vertices, bytes, stride);
}

// Appends to the stream buffer and returns where the data landed, counted in vertices. It does not
// flush, so FlushGathered itself can call it. stride must not be 0.
std::int32_t Device::StreamRaw(const void* vertices, std::uint32_t bytes, std::uint32_t stride) {
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_.Get());
    // Rounds up to a multiple of the stride, because the vertex arrays start at byte 0 and a draw
    // can begin only at a whole vertex. With 100 bytes used and a stride of 24, the offset becomes
    // 120 and the result is vertex 5.
    std::size_t offset = (streamOffset_ + stride - 1) / stride * stride;
    if (offset + bytes > streamCapacity_) {
        // Orphan the storage: draws still in flight keep theirs.
        streamCapacity_ = std::max<std::size_t>(kStreamBufferBytes, bytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity_), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), bytes, vertices);
    streamOffset_ = offset + bytes;
    return static_cast<std::int32_t>(offset / stride);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

void Device::Clear(std::uint32_t flags, Color color, float z, std::uint32_t stencil) {
    gl::RestoreMainContext();
    BindTargetsAndViewport();  // draws what was gathered first
    GLbitfield mask = 0;
    if (flags & ClearTarget) {
        float rgba[4];
        ColorToFloats(color, rgba);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        // glClear obeys the write masks, so each buffer's mask is opened first; otherwise a state
        // that disables writing would also block the clear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    // Without a depth surface the depth and stencil flags are dropped, and the colour part still
    // happens.
    if (depthStencil_ && (flags & ClearDepth)) {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (depthStencil_ && (flags & ClearStencil)) {
        glClearStencil(static_cast<GLint>(stencil & 0xFF));
        glStencilMask(0xFF);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Nothing to clear, and no mask has been touched at this point, so the tracked state stays
    // valid.
    if (!mask) return;
    // The emulated device clears the viewport's rectangle only.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(viewport_.x), static_cast<GLint>(viewport_.y), static_cast<GLsizei>(viewport_.width),
              static_cast<GLsizei>(viewport_.height));
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
    glStateValid_ = false;  // the write masks were changed for the clear
}

// GL needs no bracket around a frame's drawing; a frame does start on the main context, which another window's
// renderer (a message box) may have taken, and its end hands the queued work to the driver.
void Device::BeginScene() { gl::RestoreMainContext(); }
void Device::EndScene() {
    // Gathered draws have not reached GL yet, so glFlush alone would leave them behind.
    FlushGathered();
    glFlush();
}

// Prepares the attributes for a draw. Stream draws find their data through the first vertex
// number, so offset applies only to other buffers.
void Device::BindVertexArray(VertexFormat format, unsigned buffer, std::size_t offset) {
    if (buffer == streamBuffer_.Get()) {
        glBindVertexArray(vertexArrays_[V(format)].Get());
        return;
    }
    // Slot 0 is respecified for each such draw, since its buffer and format can differ every time.
    glBindVertexArray(vertexArrays_[0].Get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    SetupAttributes(format, offset);
}

// Draws from the caller's memory. The vertices are copied before the method returns, either into
// the batch or into the stream buffer, so the caller may reuse them at once.
void Device::DrawPrimitiveUp(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices,
                             std::uint32_t stride) {
    const std::uint32_t count = VertexCount(type, primitiveCount);
    if (count == 0 || !vertices || vertexFormat_ == VertexFormat::None) return;
    if (stride != VertexStride(vertexFormat_)) {
        // Reported once for each stride value, which the key contains.
        LogOnce(LogLevel::Warning, gl::kLogTag, "gfx draw stride " + std::to_string(stride),
                "draws with stride %u do not match the vertex format; they are skipped", stride);
        return;
    }
    if (CanGather()) {
        Gather(type, primitiveCount, static_cast<const std::uint8_t*>(vertices), stride);
        return;
    }
    // Has to come before the upload: a pending batch uses the same stream buffer and could replace
    // its storage.
    FlushState();
    const std::int32_t first = StreamRaw(vertices, count * stride, stride);
    BindVertexArray(vertexFormat_, streamBuffer_.Get(), 0);
    glDrawArrays(GlPrimitive(type), first, static_cast<GLsizei>(count));
}

// Decides whether a draw may join the batch, which stores positions already in world space and
// plain triangles. Lit draws and override programs are kept out because they may need the world
// matrix or untransformed normals.
bool Device::CanGather() const {
    if (programOverride_ || renderStates_[V(RenderState::Lighting)] != 0) return false;
    // Flat shading takes the colour of a triangle's first vertex. Rewriting a strip or fan as a
    // list changes which one that is: GL uses vertex i + 1 for fan triangle i, but the list form
    // starts with vertex 0.
    if (static_cast<ShadeMode>(renderStates_[V(RenderState::ShadeMode)]) == ShadeMode::Flat) return false;
    if (vertexFormat_ != VertexFormat::PositionColorTex1 && vertexFormat_ != VertexFormat::PositionNormalTex1)
        return false;
    const Matrix& w = transforms_[V(TransformKind::World)];
    // The last column must be that of an affine matrix. Then w stays 1 and the moved position
    // still fits the three floats of the vertex.
    return w.m[0][3] == 0.0f && w.m[1][3] == 0.0f && w.m[2][3] == 0.0f && w.m[3][3] == 1.0f;
}

// Copies the vertices into gathered_ as a triangle list and moves the positions to world space.
// Draws with different world matrices can thus share one GL call, while everything else must stay
// equal until the flush.
void Device::Gather(PrimitiveType type, std::uint32_t primitiveCount, const std::uint8_t* vertices,
                    std::uint32_t stride) {
    const Matrix& w = transforms_[V(TransformKind::World)];
    const auto append = [&](std::uint32_t index) {
        // The place is kept as an index, because the insert may reallocate the vector and
        // invalidate pointers into it.
        const std::size_t at = gathered_.size();
        gathered_.insert(gathered_.end(), vertices + static_cast<std::size_t>(index) * stride,
                         vertices + static_cast<std::size_t>(index + 1) * stride);
        float p[3];
        // The position opens both accepted formats. It is copied out and back because the byte
        // vector is not treated as an array of floats.
        std::memcpy(p, &gathered_[at], sizeof p);
        // Row vector times matrix, with the translation in the fourth row. Normals stay untouched,
        // which is harmless because lit draws are never gathered.
        const float moved[3] = {p[0] * w.m[0][0] + p[1] * w.m[1][0] + p[2] * w.m[2][0] + w.m[3][0],
                                p[0] * w.m[0][1] + p[1] * w.m[1][1] + p[2] * w.m[2][1] + w.m[3][1],
                                p[0] * w.m[0][2] + p[1] * w.m[1][2] + p[2] * w.m[2][2] + w.m[3][2]};
        std::memcpy(&gathered_[at], moved, sizeof moved);
    };
    // As a triangle list, each triangle keeping the winding GL gives it in the strip or fan.
    for (std::uint32_t i = 0; i < primitiveCount; ++i) {
        switch (type) {
            case PrimitiveType::TriangleList:
                append(3 * i);
                append(3 * i + 1);
                append(3 * i + 2);
                break;
            case PrimitiveType::TriangleStrip:
                // Odd strip triangles swap their first two vertices. Triangle 1 of a strip is
                // stored as 2, 1, 3, so it faces the same way as triangle 0; culling would drop it
                // otherwise.
                if (i % 2 == 0) {
                    append(i);
                    append(i + 1);
                } else {
                    append(i + 1);
                    append(i);
                }
                append(i + 2);
                break;
            case PrimitiveType::TriangleFan:
                append(0);
                append(i + 1);
                append(i + 2);
                break;
        }
    }
    gatheredVertices_ += 3 * primitiveCount;
    // Flushes past 256 KiB, a quarter of the stream buffer, so an ordinary batch fits without its
    // own storage. The test follows the append, so one large draw may go well beyond the limit.
    if (gathered_.size() > kStreamBufferBytes / 4) FlushGathered();
}

// Draws the batch with the state in force now. Anything that alters state the batch relies on must
// call this before the change.
void Device::FlushGathered() {
    if (gatheredVertices_ == 0) return;
    const std::uint32_t count = gatheredVertices_;
    // Zeroed before the state is applied, because ApplyStateForDraw leads back here through
    // BindTargetsAndViewport and would otherwise recurse without end.
    gatheredVertices_ = 0;
    // The world matrix is already in the positions, so the program gets the identity in its place.
    ApplyStateForDraw(true);
    const std::uint32_t stride = VertexStride(vertexFormat_);
    const std::int32_t first = StreamRaw(gathered_.data(), static_cast<std::uint32_t>(gathered_.size()), stride);
    BindVertexArray(vertexFormat_, streamBuffer_.Get(), 0);
    glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(count));
    // Clearing a vector keeps its capacity, so later batches reuse the memory.
    gathered_.clear();
}

// Draws from GPU buffers with 16-bit indices, to which GL adds baseVertex. Arguments that do not
// fit together cause a silent return, before any state is applied.
void Device::DrawIndexedPrimitive(PrimitiveType type, const GpuBuffer& vertices, std::uint32_t stride,
                                  const GpuBuffer& indices, std::int32_t baseVertex, std::uint32_t startIndex,
                                  std::uint32_t primitiveCount) {
    const std::uint32_t count = VertexCount(type, primitiveCount);
    if (count == 0 || vertexFormat_ == VertexFormat::None || stride != VertexStride(vertexFormat_)) return;
    if (vertices.GetKind() != GpuBuffer::Kind::Vertex || indices.GetKind() != GpuBuffer::Kind::Index16) return;
    // Two triangles of a list from index 3 need (3 + 6) * 2 = 18 bytes. The sum is widened to
    // size_t first, so a large startIndex does not wrap on 64-bit builds.
    if ((static_cast<std::size_t>(startIndex) + count) * 2 > indices.Bytes()) return;
    FlushState();
    BindVertexArray(vertexFormat_, vertices.GlName(), 0);
    // The index buffer binding is part of the vertex array, so it must follow BindVertexArray;
    // bound earlier, it would go to whichever array was current before.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.GlName());
    glDrawElementsBaseVertex(GlPrimitive(type), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(static_cast<std::size_t>(startIndex) * 2), baseVertex);
}

// Copies the whole source over the whole destination, scaling with linear filtering when the sizes
// differ. Both surfaces need a texture behind them; otherwise it returns false. Gathered draws go
// first, since they may be rendering to the source.
bool Device::StretchRect(const Surface& source, const Surface& destination) {
    if (!source.Texture() || !destination.Texture()) return false;
    FlushGathered();
    AttachForReading(readFramebuffer_.Get(), source.Texture()->GlName(), source.Level());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFramebuffer_.Get());
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, destination.Texture()->GlName(),
                           static_cast<GLint>(destination.Level()));
    const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
    glDrawBuffers(1, &drawBuffer);
    // Blits are clipped by the scissor rectangle, so it must be off.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, static_cast<GLint>(source.Width()), static_cast<GLint>(source.Height()), 0, 0,
                      static_cast<GLint>(destination.Width()), static_cast<GLint>(destination.Height()),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Returns both bindings to the drawing framebuffer, as the other methods that read do.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    return glGetError() == GL_NO_ERROR;
}

// Scales the back buffer to the window and swaps. The back buffer is a texture of its own, so the
// swap does not disturb its contents.
void Device::Present() {
    gl::RestoreMainContext();
    FlushGathered();
    SDL_Window* window = gl::MainWindow();
    int drawableWidth = 0, drawableHeight = 0;
    // Asks for the size in pixels, which on high-density displays can exceed the window's size in
    // screen units.
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    AttachForReading(readFramebuffer_.Get(), backBufferTexture_->GlName(), 0);
    // Framebuffer 0 is the window itself.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // The window's rows run bottom up; the back buffer's top down.
    glBlitFramebuffer(0, 0, static_cast<GLint>(width_), static_cast<GLint>(height_), 0, drawableHeight, drawableWidth,
                      0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    SDL_GL_SwapWindow(window);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
}

// Reads a colour surface as 8-bit RGBA, top row first. Float surfaces are refused, because their
// values would be clamped to 0..1; ReadSurfaceFloats takes those. A refused surface leaves *rgba
// unchanged.
bool Device::ReadSurfaceRgba(const Surface& surface, std::vector<std::uint8_t>* rgba) {
    if (surface.IsDepthStencil() || surface.GetFormat() == Format::R32F || !surface.Texture()) return false;
    // Pending draws may target this surface, so they must reach GL before its pixels are read.
    FlushGathered();
    rgba->assign(static_cast<std::size_t>(surface.Width()) * surface.Height() * 4, 0);
    ReadTexels(readFramebuffer_.Get(), surface, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    return glGetError() == GL_NO_ERROR;
}

// The counterpart for single-channel float surfaces: one value per texel, unclamped.
bool Device::ReadSurfaceFloats(const Surface& surface, std::vector<float>* values) {
    if (surface.GetFormat() != Format::R32F || !surface.Texture()) return false;
    FlushGathered();
    values->assign(static_cast<std::size_t>(surface.Width()) * surface.Height(), 0.0f);
    ReadTexels(readFramebuffer_.Get(), surface, 4, GL_RED, GL_FLOAT, values->data());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    return glGetError() == GL_NO_ERROR;
}

// Waits until GL has completed all work, unlike EndScene, which only hands it over.
void Device::Finish() {
    FlushGathered();
    glFinish();
}

std::string Device::DescribeRenderer() const {
    const auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        // glGetString returns null on failure, and a std::string must not be built from that.
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("unknown");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

// Reads the device's own back buffer, whichever target is bound at the moment.
std::vector<std::uint8_t> Device::ReadBackBufferRgba() {
    std::vector<std::uint8_t> rgba;
    ReadSurfaceRgba(*backBuffer_, &rgba);
    return rgba;
}

}  // namespace plat
