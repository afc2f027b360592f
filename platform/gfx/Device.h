// The graphics device the game draws with: the state machine of a fixed-function 3D device on OpenGL 3.3 core.
//
// - State (render, texture-stage and sampler states, transforms, light 0, viewport, render targets) lives in
//   tables on the CPU whose defaults are those of the emulated device, in one place (kDefaultRenderStates and
//   its neighbours in Device.cpp). Setters store; reads answer exactly what was set; one flush before each
//   draw applies what differs from what GL already has. `SetForceFullStateApply` re-applies everything on
//   every draw (to check the deltas).
// - The back buffer is the device's own colour texture (1280x720 for the game) with a D24S8 depth-stencil
//   surface; `Present` stretches it over the window's drawable area, without vertical sync.
// - Conventions are the game's: row-vector matrices, left-handed axes, clip depth 0..1, pixel origin at the top
//   left of every render target, front faces clockwise on screen. The device converts at its edge (clip-space y
//   and z in every vertex stage, rows of render targets stored top row first, so textures, render targets and
//   read-backs agree).
// - Pre-transformed vertices map their x, y to pixel centres as GL does (no half-pixel shift), so a full-screen
//   quad with texture coordinates 0..1 copies a same-sized texture texel for texel.
// - Consecutive fixed-function draws from memory with lighting off, Gouraud shading and an affine world
//   transform are gathered (their positions moved into world space on the CPU) and drawn as one; every call
//   that changes or reads what they draw with draws them first, so the result is that of the single draws.
// - Fixed-function subset: lighting off or light 0 directional with the default material, texture stage 0
//   (disable, select, modulate, add of texture and diffuse), alpha test, blending, depth, stencil, culling,
//   flat or Gouraud shading. One generated GLSL program per combination, cached.
//
// Threads: the thread that creates the device is the drawing thread; every call on `Device` belongs to it.
// Textures, surfaces, buffers and effects may be created and released on any thread while the drawing thread
// draws, as the world's loading thread does behind the loading screen. Chosen way: a second GL context that
// shares objects with the drawing one is made current on the loading thread at its first graphics call (one
// such thread at a time) and released when the thread ends; every creation there is finished (glFinish) before
// it returns, so the drawing thread may bind the object at once. What GL does not share between contexts
// (vertex arrays, framebuffers) is made and used on the drawing thread only. Details in GlContext.h. An object
// outliving its device (releases at process exit) releases nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GlObject.h"
#include "platform/gfx/GpuResources.h"
#include "platform/math/Matrix.h"

struct SDL_Window;

namespace plat {

class Window;

constexpr int kMaxRenderTargets = 4;
constexpr int kMaxSamplers = 8;
constexpr int kMaxTextureStages = 2;

// A program that replaces the fixed-function stage for the draws of an effect pass. `Apply` is called after the
// device state has been flushed, with the GL program to bind and the current viewport.
class ProgramOverride {
public:
    virtual void Apply(const Viewport& viewport) = 0;

protected:
    ~ProgramOverride() = default;
};

class Device {
public:
    // Makes the device for the game window with a width x height back buffer. Tries an accelerated core
    // context, any core context, then a compatibility one; on failure returns null and the reasons in `error`.
    static std::unique_ptr<Device> Create(const Window& window, std::uint32_t width, std::uint32_t height,
                                          std::string* error);
    // The same on a bare SDL window (HiddenWindow.h, for tests and benchmarks).
    static std::unique_ptr<Device> Create(SDL_Window* window, std::uint32_t width, std::uint32_t height,
                                          std::string* error);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    std::uint32_t BackBufferWidth() const { return width_; }
    std::uint32_t BackBufferHeight() const { return height_; }

    void SetRenderState(RenderState state, std::uint32_t value);
    std::uint32_t GetRenderState(RenderState state) const;
    void SetTextureStageState(int stage, TextureStageState state, std::uint32_t value);
    std::uint32_t GetTextureStageState(int stage, TextureStageState state) const;
    void SetSamplerState(int sampler, SamplerState state, std::uint32_t value);
    std::uint32_t GetSamplerState(int sampler, SamplerState state) const;

    void SetTransform(TransformKind kind, const Matrix& matrix);
    const Matrix& GetTransform(TransformKind kind) const;

    // Only light 0 exists; other indices are refused.
    bool SetLight(int index, const Light& light);
    bool GetLight(int index, Light* light) const;
    bool LightEnable(int index, bool enable);
    bool IsLightEnabled(int index) const;

    void SetViewport(const Viewport& viewport);
    const Viewport& GetViewport() const { return viewport_; }

    // Render target 0 cannot be none; setting it resets the viewport to the target's full size.
    bool SetRenderTarget(int index, std::shared_ptr<Surface> surface);
    std::shared_ptr<Surface> GetRenderTarget(int index) const;
    void SetDepthStencilSurface(std::shared_ptr<Surface> surface);
    std::shared_ptr<Surface> GetDepthStencilSurface() const;
    std::shared_ptr<Surface> GetBackBuffer() const { return backBuffer_; }

    // Stage 0 samples the texture; null draws with white (the diffuse colour alone under modulate).
    void SetTexture(int stage, GpuTexture* texture);
    GpuTexture* GetTexture(int stage) const;

    void SetVertexFormat(VertexFormat format);

    // Clears the current render targets, depth and stencil inside the viewport.
    void Clear(std::uint32_t flags, Color color, float z, std::uint32_t stencil);
    void BeginScene();
    void EndScene();

    // Draws vertices from memory in the current vertex format; `stride` must be that format's size.
    void DrawPrimitiveUp(PrimitiveType type, std::uint32_t primitiveCount, const void* vertices, std::uint32_t stride);
    // Draws 16-bit indexed triangles from static buffers in the current vertex format.
    void DrawIndexedPrimitive(PrimitiveType type, const GpuBuffer& vertices, std::uint32_t stride,
                              const GpuBuffer& indices, std::int32_t baseVertex, std::uint32_t startIndex,
                              std::uint32_t primitiveCount);

    // Copies a colour surface onto another, stretched to the whole destination with linear filtering. Touches
    // no device state.
    bool StretchRect(const Surface& source, const Surface& destination);

    // Shows the back buffer stretched over the window. The back buffer keeps its contents.
    void Present();

    // Colour surface contents as RGBA bytes, top row first; false for depth or float surfaces.
    bool ReadSurfaceRgba(const Surface& surface, std::vector<std::uint8_t>* rgba);
    // A one-channel float surface (R32F) as floats, top row first.
    bool ReadSurfaceFloats(const Surface& surface, std::vector<float>* values);
    std::vector<std::uint8_t> ReadBackBufferRgba();

    void SetForceFullStateApply(bool force);
    // Waits until everything drawn so far is done (for timing frames).
    void Finish();
    // The GL implementation drawing the frames, "RENDERER, VERSION" as GL names them (for benchmark reports).
    std::string DescribeRenderer() const;

    // For the layer's own drawing helpers (effects, sprite batch): the program of an effect pass, binding the
    // current render targets and viewport, and telling the device that GL state was changed behind its back.
    void SetProgramOverride(ProgramOverride* program);
    ProgramOverride* GetProgramOverride() const { return programOverride_; }
    void BindTargetsAndViewport();
    void InvalidateGlState();
    // Streams vertices into the shared draw buffer; returns the first vertex index for a draw with `stride`.
    std::int32_t StreamVertices(const void* vertices, std::uint32_t bytes, std::uint32_t stride);
    unsigned StreamBufferName() const { return streamBuffer_.Get(); }

private:
    struct FixedFunctionKey;
    struct FixedFunctionProgram;

    Device() = default;
    bool Initialize(std::uint32_t width, std::uint32_t height);
    void ResetStates();
    void FlushState();
    void ApplyStateForDraw(bool worldInVertices);
    bool CanGather() const;
    void Gather(PrimitiveType type, std::uint32_t primitiveCount, const std::uint8_t* vertices, std::uint32_t stride);
    void FlushGathered();
    // A changed value first draws what was gathered under the old one.
    template <typename T>
    void ChangeState(T& slot, T value) {
        if (slot != value) FlushGathered();
        slot = value;
    }
    std::int32_t StreamRaw(const void* vertices, std::uint32_t bytes, std::uint32_t stride);
    void ApplyRenderStates(bool full);
    void ApplySampler0(bool full);
    void UseFixedFunctionProgram(bool worldInVertices);
    FixedFunctionProgram* FixedFunctionProgramFor(const FixedFunctionKey& key);
    void BindVertexArray(VertexFormat format, unsigned buffer, std::size_t offset);

    // First, so that it goes last: every GL object below is deleted while the contexts exist.
    gl::ContextOwner contexts_;

    std::uint32_t width_ = 0, height_ = 0;
    std::array<std::uint32_t, static_cast<int>(RenderState::Count)> renderStates_{};
    std::array<std::uint32_t, static_cast<int>(RenderState::Count)> appliedRenderStates_{};
    std::array<std::array<std::uint32_t, static_cast<int>(TextureStageState::Count)>, kMaxTextureStages> stageStates_{};
    std::array<std::array<std::uint32_t, static_cast<int>(SamplerState::Count)>, kMaxSamplers> samplerStates_{};
    std::array<std::uint32_t, static_cast<int>(SamplerState::Count)> appliedSampler0_{};
    std::array<Matrix, static_cast<int>(TransformKind::Count)> transforms_{};
    Light light0_{};
    bool light0Enabled_ = false;
    Viewport viewport_{};
    std::array<std::shared_ptr<Surface>, kMaxRenderTargets> renderTargets_{};
    std::shared_ptr<Surface> depthStencil_;
    std::array<std::shared_ptr<GpuTexture>, kMaxTextureStages> textures_{};
    VertexFormat vertexFormat_ = VertexFormat::None;

    std::shared_ptr<GpuTexture> backBufferTexture_;
    std::shared_ptr<Surface> backBuffer_;
    std::shared_ptr<Surface> autoDepthStencil_;

    bool glStateValid_ = false;
    bool targetsDirty_ = true;
    bool forceFullApply_ = false;
    std::array<std::uint64_t, kMaxRenderTargets + 1> attachedIds_{};

    gl::Framebuffer framebuffer_;
    gl::Framebuffer readFramebuffer_;
    gl::Framebuffer copyFramebuffer_;
    gl::Sampler sampler0_;
    gl::Buffer streamBuffer_;
    std::size_t streamOffset_ = 0;
    std::size_t streamCapacity_ = 0;               // of the stream buffer's storage now
    std::array<gl::VertexArray, 4> vertexArrays_;  // [format] reads the stream buffer; [0] the static buffers
    ProgramOverride* programOverride_ = nullptr;
    std::vector<std::uint8_t> gathered_;  // triangle-list vertices in world space, in the current format
    std::uint32_t gatheredVertices_ = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<FixedFunctionProgram>> fixedFunctionPrograms_;
};

}  // namespace plat
