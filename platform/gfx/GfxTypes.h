// Plain value types of the graphics device: the state names and values the game sets, formats, vertex
// layouts, lights and viewports. The conventions are the game's: left-handed axes, row-vector matrices,
// depth 0..1, pixel origin top left, colours packed ARGB in 32 bits.
#pragma once

#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/math/Viewport.h"

namespace plat {

using Color = std::uint32_t;  // 0xAARRGGBB

constexpr Color MakeArgb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (Color(a & 0xFF) << 24) | (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}

// Render states. Values are stored as 32-bit words: booleans 0/1, enum values below, floats as their bits.
enum class RenderState : int {
    DepthEnable,
    DepthWrite,
    DepthFunc,  // CompareFunc
    StencilEnable,
    StencilFunc,  // CompareFunc
    StencilRef,
    StencilMask,
    StencilWriteMask,
    StencilFail,       // StencilOp
    StencilDepthFail,  // StencilOp
    StencilPass,       // StencilOp
    AlphaBlendEnable,
    BlendOp,    // BlendOp
    SrcBlend,   // BlendFactor
    DestBlend,  // BlendFactor
    SeparateAlphaBlendEnable,
    BlendOpAlpha,    // BlendOp
    SrcBlendAlpha,   // BlendFactor
    DestBlendAlpha,  // BlendFactor
    AlphaTestEnable,
    AlphaFunc,  // CompareFunc
    AlphaRef,   // 0..255
    CullMode,   // CullMode
    ShadeMode,  // ShadeMode
    NormalizeNormals,
    SpecularEnable,
    FogEnable,  // no fog mode is ever chosen, so fog on changes nothing, as on the emulated device
    Lighting,
    Ambient,         // Color
    ColorWriteMask,  // bits 0..3: red, green, blue, alpha
    Count
};

enum class CompareFunc : std::uint32_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class StencilOp : std::uint32_t {
    Keep,
    Zero,
    Replace,
    IncrementClamp,
    DecrementClamp,
    Invert,
    Increment,
    Decrement
};
enum class BlendOp : std::uint32_t { Add, Subtract, ReverseSubtract, Min, Max };
enum class BlendFactor : std::uint32_t {
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
    SrcAlphaSaturate
};
// Which screen winding is culled; the front of a triangle is clockwise on screen (y down).
enum class CullMode : std::uint32_t { None, Clockwise, CounterClockwise };
enum class ShadeMode : std::uint32_t { Flat, Gouraud };

// Texture-stage states of the fixed-function colour combiner (stage 0 is the one the game uses; stage 1 and
// above stay disabled).
enum class TextureStageState : int { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, Count };
enum class TextureOp : std::uint32_t { Disable, SelectArg1, SelectArg2, Modulate, Add };
enum class TextureArg : std::uint32_t { Diffuse, Current, Texture };

enum class SamplerState : int { MinFilter, MagFilter, MipFilter, AddressU, AddressV, AddressW, MipLodBias, Count };
enum class TextureFilter : std::uint32_t { None, Point, Linear };
enum class TextureAddress : std::uint32_t { Wrap, Mirror, Clamp };

enum class TransformKind : int { World, View, Projection, Count };

enum class Format : std::uint32_t {
    Unknown,
    A8R8G8B8,
    X8R8G8B8,
    R32F,
    D24S8,
    Dxt1,
    Dxt3,
    Dxt5,
};

enum class Pool : std::uint32_t { Default, Managed, SystemMemory };

enum Usage : std::uint32_t {
    UsageNone = 0,
    UsageRenderTarget = 1u << 0,
    UsageDepthStencil = 1u << 1,
};

enum ClearFlags : std::uint32_t {
    ClearTarget = 1u << 0,
    ClearDepth = 1u << 1,
    ClearStencil = 1u << 2,
};

enum class PrimitiveType : std::uint32_t { TriangleList, TriangleStrip, TriangleFan };

// The three vertex layouts the game draws with.
enum class VertexFormat : std::uint32_t {
    None,
    // x, y, z, reciprocal w in back-buffer pixels (already transformed); u, v. 24 bytes.
    PositionRhwTex1,
    // x, y, z; diffuse colour ARGB; u, v. 24 bytes.
    PositionColorTex1,
    // x, y, z; normal x, y, z; u, v. 32 bytes.
    PositionNormalTex1,
};

struct VertexPositionRhwTex1 {
    float x, y, z, rhw;
    float u, v;
};
struct VertexPositionColorTex1 {
    float x, y, z;
    Color color;
    float u, v;
};
struct VertexPositionNormalTex1 {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

// Size in bytes of one vertex of the layout.
unsigned VertexStride(VertexFormat format);

struct ColorValue {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

enum class LightType : std::uint32_t { Point = 1, Spot = 2, Directional = 3 };

struct Light {
    LightType type = LightType::Directional;
    ColorValue diffuse;
    ColorValue specular;
    ColorValue ambient;
    Vec3 position;
    Vec3 direction;
    float range = 0.0f;
    float falloff = 0.0f;
    float attenuation0 = 0.0f;
    float attenuation1 = 0.0f;
    float attenuation2 = 0.0f;
    float theta = 0.0f;
    float phi = 0.0f;
};

struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What an image file said about itself; for a created texture its level-0 size, level count and format.
enum class ResourceType : std::uint32_t { Texture, CubeTexture };
enum class ImageFileFormat : std::uint32_t { None, Png, Jpeg, Dds };
struct ImageInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t depth = 0;
    std::uint32_t mipLevels = 0;
    Format format = Format::Unknown;
    ResourceType resourceType = ResourceType::Texture;
    ImageFileFormat fileFormat = ImageFileFormat::None;
};

std::uint32_t FloatBits(float value);
float BitsToFloat(std::uint32_t bits);

}  // namespace plat
