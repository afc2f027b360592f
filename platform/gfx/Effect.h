// Effects: shader programs with named parameters, techniques and passes, loaded from effect files of our own
// format, drawn through the device.
//
// File format (text, UTF-8). Lines starting with '@' open a section; everything up to the next '@' line
// belongs to it:
//   @common                 GLSL put in front of every stage: uniforms (the parameters) and helpers.
//                           Uniform initialisers are the parameters' default values.
//   @vertex NAME            a vertex stage: GLSL with `void main()`. Inputs `inPosition` (vec4), `inNormal`,
//                           `inColor`, `inTexCoord`; write gl_Position in the game's clip space (row vectors:
//                           `inPosition * mW * mV * mP`, depth 0..1); `vd_ScreenToClip(inPosition)` maps a
//                           pre-transformed vertex (pixels, reciprocal w).
//   @fragment NAME          a fragment stage: GLSL with `void main()` writing `out vec4` of its own naming.
//   @sampler PARAM k=v ...  sampler states of the texture parameter PARAM: MinFilter, MagFilter, MipFilter
//                           (None, Point, Linear), AddressU, AddressV, AddressW (Wrap, Mirror, Clamp). Without
//                           one: Linear, Linear, Linear, Wrap.
//   @technique NAME         starts a technique; its passes follow.
//   @pass NAME vertex=V fragment=F
//                           a pass of the current technique, naming stages defined above it; the lines after
//                           it, up to the next '@', are render states `Name = Value` set when the pass begins
//                           (names as in RenderState:
//                           DepthEnable, DepthWrite, DepthFunc, AlphaBlendEnable, SrcBlend, DestBlend, BlendOp,
//                           CullMode, StencilEnable, ...; values true/false, numbers, or the enum names).
//   Lines starting with "//" outside GLSL sections are comments.
//
// Parameters are the uniforms of all passes, by name (an array is named without "[0]"), and those declared in
// @common that no pass reads (one declaration per line; they start at zero): matrices (mat4, set
// in the game's row-vector layout), vectors (vec2..vec4), floats, bools, ints, textures (sampler2D, samplerCube)
// and arrays of them. Values belong to the effect and persist across techniques, passes and frames. Values set
// after BeginPass reach the draws after CommitChanges, as on the emulated library.
//
// Use: SetTechnique; Begin (flags 0 saves the device's render states, End restores them); BeginPass(i);
// draws; CommitChanges after changing parameters; EndPass; End.
//
// Threads: an effect may be created and destroyed on any thread (GlContext.h); everything else belongs to the
// drawing thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GpuResources.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace plat {

class Effect final : public ProgramOverride {
public:
    static constexpr std::uint32_t kDoNotSaveState = 1;

    // Reads and compiles the effect file. Null on failure, with the reason (the compiler's text, or why the
    // file could not be read or parsed) in `errors`.
    static std::unique_ptr<Effect> CreateFromFile(Device& device, const std::string& path, std::string* errors);
    // The same from source text; `name` is used in messages.
    static std::unique_ptr<Effect> CreateFromSource(Device& device, const std::string& source, const std::string& name,
                                                    std::string* errors);
    ~Effect();
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Setters return false for an unknown name or a value of the wrong kind, and change nothing then.
    bool SetMatrix(const std::string& name, const Matrix& value);
    bool SetMatrixArray(const std::string& name, const Matrix* values, std::size_t count);
    // Vectors: the first components fill a vec2 or vec3 parameter.
    bool SetVector(const std::string& name, const Vec4& value);
    bool SetFloat(const std::string& name, float value);
    bool SetFloatArray(const std::string& name, const float* values, std::size_t count);
    bool SetBool(const std::string& name, bool value);
    bool SetInt(const std::string& name, int value);
    // Raw floats copied from the start of the parameter (a float3 takes 12 bytes; an array of float3 packs 12
    // bytes per element). At most the parameter's size is copied.
    bool SetValue(const std::string& name, const void* data, std::size_t bytes);
    // Raw floats into one element of an array parameter.
    bool SetValueElement(const std::string& name, std::size_t element, const void* data, std::size_t bytes);
    bool SetTexture(const std::string& name, GpuTexture* texture);
    bool SetTexture(const std::string& name, GpuCubeTexture* texture);
    bool SetTexture(const std::string& name, std::nullptr_t);

    bool HasParameter(const std::string& name) const;
    // The current value of a numeric parameter as floats (matrices row by row); empty when unknown.
    std::vector<float> GetValue(const std::string& name) const;
    bool GetMatrix(const std::string& name, Matrix* value) const;
    float GetFloat(const std::string& name) const;

    bool SetTechnique(const std::string& name);
    bool HasTechnique(const std::string& name) const;
    std::string GetTechnique() const;

    bool Begin(std::uint32_t* passes, std::uint32_t flags);
    bool BeginPass(std::uint32_t pass);
    bool CommitChanges();
    bool EndPass();
    bool End();

    void Apply(const Viewport& viewport) override;

private:
    struct Parameter;
    struct PassProgram {
        std::string name;
        gl::Program program;
        std::vector<int> locations;           // per parameter, -1 when this pass does not use it
        std::vector<std::uint64_t> uploaded;  // serial of the value last uploaded, per parameter
        std::vector<int> units;               // texture unit per texture parameter, -1 otherwise
        int viewport = -1;
        std::vector<std::pair<RenderState, std::uint32_t>> states;
    };

    struct Technique {
        std::string name;
        std::vector<PassProgram> passes;
    };
    class Builder;

    explicit Effect(Device& device);
    Parameter* Find(const std::string& name, bool numeric);
    const Parameter* Find(const std::string& name) const;
    void Touch(Parameter& parameter);
    template <typename TextureType>
    bool SetTextureOfKind(const std::string& name, TextureType* texture);
    void Commit();

    Device& device_;
    unsigned generation_ = 0;
    std::vector<std::unique_ptr<Parameter>> parameters_;
    std::unordered_map<std::string, std::size_t> parameterIndex_;
    std::vector<Technique> techniques_;
    std::size_t technique_ = 0;
    bool begun_ = false;
    bool saveState_ = false;
    int activePass_ = -1;
    std::array<std::uint32_t, static_cast<int>(RenderState::Count)> savedStates_{};
};

}  // namespace plat
