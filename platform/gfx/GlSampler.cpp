// The device's sampler values as GL sampler parameters.
#include "platform/gfx/GlSampler.h"

#include <epoxy/gl.h>

#include "platform/gfx/GfxLog.h"

namespace plat::gl {
namespace {

// Translates one SamplerStates array into the parameters of a GL sampler object.
// ApplySamplerStates reads the slots and passes filters and address modes through the mapping
// functions here. An address mode or mip filter outside its enum is logged once and replaced, by
// wrapping or by plain linear filtering, so drawing goes on.
GLenum GlAddress(std::uint32_t address) {
    switch (static_cast<TextureAddress>(address)) {
        case TextureAddress::Wrap: return GL_REPEAT;
        case TextureAddress::Mirror: return GL_MIRRORED_REPEAT;
        case TextureAddress::Clamp: return GL_CLAMP_TO_EDGE;
    }
    WarnUnmappedOnce("texture address mode", address);
    return GL_REPEAT;
}

// GL packs both filters into one value: min Point with mip Linear gives GL_NEAREST_MIPMAP_LINEAR,
// while mip None gives a filter that reads the base level only. A min value other than Linear
// counts as nearest, without a warning.
GLenum GlMinFilter(std::uint32_t min, std::uint32_t mip) {
    const bool linear = static_cast<TextureFilter>(min) == TextureFilter::Linear;
    switch (static_cast<TextureFilter>(mip)) {
        case TextureFilter::None: return linear ? GL_LINEAR : GL_NEAREST;
        case TextureFilter::Point: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        case TextureFilter::Linear: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    WarnUnmappedOnce("mip filter", mip);
    return GL_LINEAR;
}

GLenum GlMagFilter(std::uint32_t mag) {
    return static_cast<TextureFilter>(mag) == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
}

}  // namespace

void ApplySamplerStates(unsigned sampler, const SamplerStates& s) {
    using SS = SamplerState;
    const auto at = [&s](SS state) { return s[static_cast<int>(state)]; };
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        static_cast<GLint>(GlMinFilter(at(SS::MinFilter), at(SS::MipFilter))));
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GlMagFilter(at(SS::MagFilter))));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlAddress(at(SS::AddressU))));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlAddress(at(SS::AddressV))));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(GlAddress(at(SS::AddressW))));
    // The slot holds the float's bits, so 0xBF000000 must become -0.5 rather than be converted as
    // an integer.
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, BitsToFloat(at(SS::MipLodBias)));
}

}  // namespace plat::gl
