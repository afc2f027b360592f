// Sprite batch: quads streamed through the device's vertex stream, one draw per texture run.
#include "platform/gfx/SpriteBatch.h"

#include <epoxy/gl.h>

#include "platform/gfx/GfxLog.h"
#include "platform/gfx/GlProgram.h"

namespace plat {
namespace {

// Turns textured rectangles into triangles on the CPU and draws them later in bulk. Between Begin
// and End, Draw derives a rectangle and its texture coordinates, DrawQuad transforms the corners
// and queues them in vertices_, and runs_ records which stretch of vertices uses which texture.
// Flush, called by End or when the queue is full, streams the vertices through the device and
// draws run by run, so quads are drawn in the order they were queued.
constexpr std::size_t kMaxQueuedVertices = 6 * 4096;

const char* const kVertexStage = R"(
out vec4 vColor;
out vec2 vTexCoord;
void main() {
    gl_Position = vd_ScreenToClip(inPosition);
    vColor = inColor;
    vTexCoord = inTexCoord;
}
)";

const char* const kFragmentStage = R"(
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColor; }
)";

}  // namespace

std::unique_ptr<SpriteBatch> SpriteBatch::Create(Device& device) {
    std::unique_ptr<SpriteBatch> batch(new SpriteBatch(device));
    std::string log;
    batch->program_ = gl::BuildProgram(std::string(gl::kVertexPrelude) + kVertexStage + gl::kVertexEpilogue,
                                       std::string(gl::kFragmentPrelude) + kFragmentStage, &log);
    const unsigned program = batch->program_.Get();
    if (!program) {
        LogError(gl::kLogTag, "the sprite program did not build:\n%s", log.c_str());
        return nullptr;
    }
    batch->viewportLocation_ = glGetUniformLocation(program, "vd_Viewport");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    glUseProgram(0);

    batch->sampler_ = gl::Sampler::Generate();
    const unsigned sampler = batch->sampler_.Get();
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    batch->vertexArray_ = gl::VertexArray::Generate();
    glBindVertexArray(batch->vertexArray_.Get());
    // The attribute pointers below record the buffer bound here in the vertex array, so Flush
    // binds only the array; they stay right only while the device streams through this same
    // buffer.
    glBindBuffer(GL_ARRAY_BUFFER, device.StreamBufferName());
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(gl::kPosition);
    glVertexAttribPointer(gl::kPosition, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(gl::kColor);
    // GL_BGRA makes the shader see r, g, b, a from bytes stored B, G, R, A; GL takes it only with
    // normalized data.
    glVertexAttribPointer(gl::kColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(16));
    glEnableVertexAttribArray(gl::kTexCoord);
    glVertexAttribPointer(gl::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(20));
    glBindVertexArray(0);
    return batch;
}

bool SpriteBatch::Begin(std::uint32_t flags) {
    if (begun_) return false;
    begun_ = true;
    flags_ = flags;
    return true;
}

void SpriteBatch::Draw(GpuTexture* texture, const Rect* source, const Vec3* center, const Vec3* position, Color color) {
    if (!texture) return;
    const Rect whole{0, 0, static_cast<std::int32_t>(texture->Width()), static_cast<std::int32_t>(texture->Height())};
    const Rect& r = source ? *source : whole;
    // The center is subtracted before DrawQuad applies the transform, so it is in untransformed
    // units. With a 256 texel wide texture, a source from 64 to 128 gives a quad 64 wide with u
    // from 0.25 to 0.5.
    const float x = (position ? position->x : 0.0f) - (center ? center->x : 0.0f);
    const float y = (position ? position->y : 0.0f) - (center ? center->y : 0.0f);
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    DrawQuad(texture, x, y, x + static_cast<float>(r.right - r.left), y + static_cast<float>(r.bottom - r.top),
             static_cast<float>(r.left) / w, static_cast<float>(r.top) / h, static_cast<float>(r.right) / w,
             static_cast<float>(r.bottom) / h, color);
}

void SpriteBatch::DrawQuad(GpuTexture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                           float v1, Color color) {
    if (!texture || !begun_) return;
    // The limit is 4096 quads of six vertices; the next one flushes first and then starts an empty
    // queue under the same flags.
    if (vertices_.size() + 6 > kMaxQueuedVertices) Flush();
    const Matrix& m = transform_;
    const auto corner = [&](float x, float y, float u, float v) {
        return Vertex{x * m.m[0][0] + y * m.m[1][0] + m.m[3][0],
                      x * m.m[0][1] + y * m.m[1][1] + m.m[3][1],
                      0.0f,
                      1.0f,
                      color,
                      u,
                      v};
    };
    const Vertex a = corner(x0, y0, u0, v0), b = corner(x1, y0, u1, v0), c = corner(x0, y1, u0, v1),
                 d = corner(x1, y1, u1, v1);
    // Only neighbouring quads share a run: textures A, A, B, A make three runs, which keeps
    // overlapping sprites in order. The run's shared pointer keeps the texture alive until Flush
    // has drawn it, even if the caller releases it.
    if (runs_.empty() || runs_.back().texture.get() != texture)
        runs_.push_back(Run{texture->shared_from_this(), static_cast<std::uint32_t>(vertices_.size()), 0});
    vertices_.insert(vertices_.end(), {a, b, c, c, b, d});
    runs_.back().count += 6;
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    device_.BindTargetsAndViewport();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (flags_ & kAlphaBlend) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Alpha has its own source factor of one, so coverage adds up: 0.5 drawn over 0.5 gives
        // 0.75, where GL_SRC_ALPHA would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glUseProgram(program_.Get());
    const Viewport& vp = device_.GetViewport();
    // The viewport is read at flush time, so a change made after a quad was queued still moves
    // that quad.
    glUniform4f(viewportLocation_, static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.width),
                static_cast<float>(vp.height));
    // The result counts in vertices, not bytes, and is added to each run's own start: 100 returned
    // and a run at 6 draw from vertex 106.
    const std::int32_t first = device_.StreamVertices(
        vertices_.data(), static_cast<std::uint32_t>(vertices_.size() * sizeof(Vertex)), sizeof(Vertex));
    glBindVertexArray(vertexArray_.Get());
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_.Get());
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture->GlName());
        glDrawArrays(GL_TRIANGLES, first + static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glBindVertexArray(0);
    vertices_.clear();
    runs_.clear();
    // The calls above changed GL state directly, so the device must not rely on what it set
    // before.
    device_.InvalidateGlState();
}

bool SpriteBatch::End() {
    if (!begun_) return false;
    Flush();
    begun_ = false;
    return true;
}

}  // namespace plat
