// The 2D sprite batch: textured, tinted quads in render-target pixels (origin top left) under a 2D transform,
// drawn in the order given, in runs that share a texture. Begin with alpha blending blends source alpha over
// the target; without it the quads replace what is there.
//
// The batch draws with its own GL state and leaves the device's state tables untouched, so what the game
// reads back (transforms, viewport, render states) is never disturbed; the device re-applies its own state at
// its next draw. It draws into the device's current render targets and viewport. Drawing thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Device.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GlObject.h"
#include "platform/gfx/GpuResources.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace plat {

class SpriteBatch {
public:
    static constexpr std::uint32_t kAlphaBlend = 1;

    // Null when the batch's program cannot be built.
    static std::unique_ptr<SpriteBatch> Create(Device& device);
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Begin(std::uint32_t flags);
    // Row-vector 2D transform applied to every quad drawn after it (x' = x*m00 + y*m10 + m30, and so on).
    void SetTransform(const Matrix& transform) { transform_ = transform; }
    const Matrix& GetTransform() const { return transform_; }
    // The `source` texels of the texture (null: all of it) with its corner at position - centre (null: 0),
    // then the transform. The colour multiplies the texels. A null texture draws nothing.
    void Draw(GpuTexture* texture, const Rect* source, const Vec3* center, const Vec3* position, Color color);
    // A quad from (x0, y0) to (x1, y1) before the transform, with texture coordinates (u0, v0) to (u1, v1).
    void DrawQuad(GpuTexture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                  Color color);
    // Draws what is queued (also done by End and whenever the batch fills).
    void Flush();
    bool End();

private:
    struct Vertex {
        float x, y, z, rhw;
        Color color;
        float u, v;
    };
    struct Run {
        std::shared_ptr<GpuTexture> texture;
        std::uint32_t first, count;
    };

    explicit SpriteBatch(Device& device) : device_(device) {}

    Device& device_;
    Matrix transform_;
    bool begun_ = false;
    std::uint32_t flags_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    gl::Program program_;
    gl::VertexArray vertexArray_;
    gl::Sampler sampler_;
    int viewportLocation_ = -1;
};

}  // namespace plat
