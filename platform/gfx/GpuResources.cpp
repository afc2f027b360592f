// GL objects behind textures, surfaces and buffers; creation and release run on any thread (GlContext.h).
#include "platform/gfx/GpuResources.h"

#include <epoxy/gl.h>

#include <atomic>
#include <cassert>
#include <cstring>

#include "platform/gfx/GfxLog.h"
#include "platform/gfx/GlContext.h"

namespace plat {
namespace {

// Creates textures, cube maps, depth-stencil surfaces and buffers as GL objects, and moves pixels
// into them. The creators check their arguments first, then open a ThreadScope, fill the object,
// unbind it and read glGetError; a refusal gives null, and the half-made object deletes its own
// name. Texture pixels arrive later, through a lock and unlock pair or a direct upload, both
// ending in WriteTextureRect. Textures and depth-stencil surfaces draw their ids from this one
// counter, which starts at 1, so id 0 is never given out.
std::atomic<std::uint64_t> g_nextId{1};

// The stored format, the client pixel layout and type, and the channel each sampled component
// reads.
struct GlFormat {
    GLenum internalFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
};

// How each texture format lives in GL; false for formats that are not colour textures here.
bool MapTextureFormat(Format format, GlFormat* out) {
    switch (format) {
        case Format::A8R8G8B8:
            *out = GlFormat{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
            return true;
        // Same storage as A8R8G8B8, but sampled alpha reads as one whatever the fourth byte holds.
        case Format::X8R8G8B8:
            *out = GlFormat{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}};
            return true;
        case Format::R32F:
            // Sampling a one-channel float texture gives (r, 1, 1, 1) on the emulated device.
            *out = GlFormat{GL_R32F, GL_RED, GL_FLOAT, {GL_RED, GL_ONE, GL_ONE, GL_ONE}};
            return true;
        case Format::D24S8:
        case Format::Dxt1:
        case Format::Dxt3:
        case Format::Dxt5:
            // Block formats are decoded by the image loader; depth is a surface, never a texture.
            return false;
        case Format::Unknown: return false;
    }
    // Reached only by a value that no case above lists; the known refusals return without a
    // warning.
    gl::WarnUnmappedOnce("texture format", static_cast<std::uint32_t>(format));
    return false;
}

// Writes a rectangle of one level of the 2D texture `name`, leaving no texture bound.
void WriteTextureRect(unsigned name, std::uint32_t level, std::uint32_t x, std::uint32_t y, std::uint32_t width,
                      std::uint32_t height, GLint rowAlignment, GLenum format, GLenum type, const void* pixels) {
    // Unit 0 stays active and loses its earlier binding, so a caller that had a texture there must
    // bind it again.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    // The alignment is context state that outlives this call, so each upload sets its own instead
    // of relying on the last one.
    glPixelStorei(GL_UNPACK_ALIGNMENT, rowAlignment);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(x), static_cast<GLint>(y),
                    static_cast<GLsizei>(width), static_cast<GLsizei>(height), format, type, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

// Block formats have no whole number of bytes per texel, so they give 0. The formats
// GpuTexture::Create accepts all take 4.
std::uint32_t BytesPerTexel(Format format) {
    switch (format) {
        case Format::A8R8G8B8:
        case Format::X8R8G8B8:
        case Format::R32F:
        case Format::D24S8: return 4;
        case Format::Dxt1:
        case Format::Dxt3:
        case Format::Dxt5:
        case Format::Unknown: return 0;
    }
    return 0;
}

// A side of 5 gives 5, 2, 1 and then stays 1, where the shift alone would reach 0. `level` must be
// below 32, the width of the shifted type.
std::uint32_t MipExtent(std::uint32_t extent, std::uint32_t level) {
    const std::uint32_t e = extent >> level;
    return e ? e : 1;
}

// Counts halvings until both sides are 1; the shorter side waits at 1 for the longer. 300x200
// passes through 150x100, 75x50, 37x25, 18x12, 9x6, 4x3 and 2x1 to 1x1, which makes 9 levels.
std::uint32_t FullMipCount(std::uint32_t width, std::uint32_t height) {
    std::uint32_t levels = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

std::shared_ptr<GpuTexture> GpuTexture::Create(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                               std::uint32_t usage, Format format, Pool) {
    GlFormat gl;
    // MapTextureFormat runs last and fills `gl`, which the rest of the function relies on.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || !MapTextureFormat(format, &gl)) return nullptr;
    gl::ThreadScope scope;
    if (!scope.Valid()) return nullptr;
    const std::uint32_t full = FullMipCount(width, height);
    // A request beyond the chain is cut to it: 256x64 has 9 levels, so both 0 and 20 give 9.
    if (levels == 0 || levels > full) levels = full;
    // Render targets have one level on the emulated device as well.
    if (usage & UsageRenderTarget) levels = 1;

    // The constructor is private, which rules out make_shared. Declared after `scope`, the texture
    // is destroyed before it, so a failed creation deletes its name while the context is still
    // current.
    std::shared_ptr<GpuTexture> texture(new GpuTexture());
    texture->width_ = width;
    texture->height_ = height;
    texture->levels_ = levels;
    texture->usage_ = usage;
    texture->format_ = format;
    texture->id_ = g_nextId++;
    texture->name_ = gl::Texture::Generate();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->name_.Get());
    // Storage only: the null pointer leaves the texels undefined until something is uploaded or
    // drawn.
    for (std::uint32_t level = 0; level < levels; ++level) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(gl.internalFormat),
                     static_cast<GLsizei>(texture->Width(level)), static_cast<GLsizei>(texture->Height(level)), 0,
                     gl.format, gl.type, nullptr);
    }
    // GL expects levels up to 1000 by default; without this limit a shorter chain would be
    // incomplete for mipmapped sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, gl.swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) return nullptr;
    return texture;
}

unsigned GpuTexture::GlName() const { return name_.Live(); }

std::uint32_t GpuTexture::Width(std::uint32_t level) const { return MipExtent(width_, level); }

std::uint32_t GpuTexture::Height(std::uint32_t level) const { return MipExtent(height_, level); }

// Each call makes a new Surface that holds a reference to the texture, while the texture keeps
// none back, so no cycle forms. Compare surfaces by Id, not by pointer.
std::shared_ptr<Surface> GpuTexture::GetSurfaceLevel(std::uint32_t level) {
    if (level >= levels_) return nullptr;
    std::shared_ptr<Surface> surface(new Surface());
    surface->texture_ = shared_from_this();
    surface->level_ = level;
    surface->width_ = Width(level);
    surface->height_ = Height(level);
    surface->format_ = format_;
    // A surface names its texture's level: two surfaces of one level are the same render target.
    surface->id_ = (id_ << 5) | level;
    return surface;
}

LockedRect GpuTexture::LockRect(std::uint32_t level) {
    // One level can be locked at a time, and render targets not at all; a refusal returns null
    // bits.
    if (level >= levels_ || lockedLevel_ >= 0 || (usage_ & UsageRenderTarget)) return {};
    const std::uint32_t pitch = Width(level) * BytesPerTexel(format_);
    // Level 2 of a 256x64 texture is 64x16, so the pitch is 256 and the buffer 4096 bytes. The
    // caller's pointer aims into this vector and dies with the unlock. Zeroed memory replaces the
    // old texels, so the caller must write the whole level.
    lockBuffer_.assign(static_cast<std::size_t>(pitch) * Height(level), 0);
    lockedLevel_ = static_cast<int>(level);
    return LockedRect{static_cast<int>(pitch), lockBuffer_.data()};
}

bool GpuTexture::UnlockRect(std::uint32_t level) {
    // Unlocking a different level fails and leaves the current lock in place.
    if (lockedLevel_ != static_cast<int>(level)) return false;
    // Cleared before the upload is tried, so a lost device cannot leave the texture locked for
    // good.
    lockedLevel_ = -1;
    GlFormat gl;
    // The result needs no check, as Create refuses formats that do not map.
    MapTextureFormat(format_, &gl);
    gl::ThreadScope scope;
    if (!scope.Valid() || !GlName()) return false;
    // Every lockable format has 4-byte texels, so rows are already multiples of 4 and the pitch
    // has no padding.
    WriteTextureRect(name_.Get(), level, 0, 0, Width(level), Height(level), 4, gl.format, gl.type, lockBuffer_.data());
    lockBuffer_.clear();
    lockBuffer_.shrink_to_fit();
    return true;
}

// `rgba` must hold Width(level) * Height(level) * 4 bytes; the size is not checked. GL converts
// the channel order, so both allowed formats take the same input.
void GpuTexture::UploadRgba(std::uint32_t level, const std::uint8_t* rgba) {
    assert(format_ == Format::A8R8G8B8 || format_ == Format::X8R8G8B8);
    gl::ThreadScope scope;
    if (!scope.Valid() || !GlName() || level >= levels_) return;
    WriteTextureRect(name_.Get(), level, 0, 0, Width(level), Height(level), 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GpuTexture::UploadBgraRegion(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
                                  const std::uint8_t* bgra) {
    assert(format_ == Format::A8R8G8B8 || format_ == Format::X8R8G8B8);
    gl::ThreadScope scope;
    // A rectangle over the edge is dropped whole, not clipped: x 250 with width 10 on a 256 wide
    // texture reaches 260 and writes nothing. Smaller levels keep their old contents until
    // GenerateMips.
    if (!scope.Valid() || !GlName() || x + width > width_ || y + height > height_) return;
    WriteTextureRect(name_.Get(), 0, x, y, width, height, 1, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
}

void GpuTexture::GenerateMips() {
    gl::ThreadScope scope;
    // With a single level there is nothing to rebuild. Otherwise GL stops at the maximum level set
    // in Create.
    if (!scope.Valid() || !GlName() || levels_ < 2) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name_.Get());
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

std::shared_ptr<GpuCubeTexture> GpuCubeTexture::Create(std::uint32_t size, std::uint32_t levels,
                                                       const std::vector<std::vector<std::uint8_t>>& faceLevels) {
    // The list runs face by face with all levels of a face together: with 3 levels, face 2 level 1
    // is entry 2 * 3 + 1 = 7.
    if (size == 0 || levels == 0 || faceLevels.size() != 6u * levels) return nullptr;
    gl::ThreadScope scope;
    if (!scope.Valid()) return nullptr;
    std::shared_ptr<GpuCubeTexture> cube(new GpuCubeTexture());
    cube->size_ = size;
    cube->levels_ = levels;
    cube->name_ = gl::Texture::Generate();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube->name_.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::uint32_t face = 0; face < 6; ++face) {
        for (std::uint32_t level = 0; level < levels; ++level) {
            const std::uint32_t s = MipExtent(size, level);
            const auto& pixels = faceLevels[face * levels + level];
            // GL reads s * s * 4 bytes from the pointer without knowing the vector's length, so a
            // short image must be refused here; a 64 texel side needs 16384 bytes.
            if (pixels.size() < static_cast<std::size_t>(s) * s * 4) return nullptr;
            // The six face targets are consecutive GL constants in the order +X, -X, +Y, -Y, +Z,
            // -Z, so adding the face index selects one.
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, static_cast<GLint>(level), GL_RGBA8,
                         static_cast<GLsizei>(s), static_cast<GLsizei>(s), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    if (glGetError() != GL_NO_ERROR) return nullptr;
    return cube;
}

unsigned GpuCubeTexture::GlName() const { return name_.Live(); }

std::shared_ptr<Surface> Surface::CreateDepthStencil(std::uint32_t width, std::uint32_t height, Format format) {
    if (format != Format::D24S8 || width == 0 || height == 0) return nullptr;
    gl::ThreadScope scope;
    if (!scope.Valid()) return nullptr;
    std::shared_ptr<Surface> surface(new Surface());
    surface->width_ = width;
    surface->height_ = height;
    surface->format_ = format;
    // Shifted like a texture level's id and taken from the same counter, so the two sorts of
    // surface cannot share an id.
    surface->id_ = g_nextId++ << 5;
    surface->renderbuffer_ = gl::Renderbuffer::Generate();
    glBindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer_.Get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, static_cast<GLsizei>(width),
                          static_cast<GLsizei>(height));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) return nullptr;
    return surface;
}

// Also 0 for a colour surface, whose renderbuffer owner stays empty.
unsigned Surface::RenderbufferName() const { return renderbuffer_.Live(); }

// `kind` is only recorded for the caller; the GL object is made the same way for both. Null `data`
// reserves the bytes with undefined contents.
std::shared_ptr<GpuBuffer> GpuBuffer::Create(Kind kind, const void* data, std::size_t bytes) {
    if (bytes == 0) return nullptr;
    gl::ThreadScope scope;
    if (!scope.Valid()) return nullptr;
    std::shared_ptr<GpuBuffer> buffer(new GpuBuffer());
    buffer->kind_ = kind;
    buffer->bytes_ = bytes;
    buffer->name_ = gl::Buffer::Generate();
    // Bound to the copy target so that no vertex array of the calling context is disturbed.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer->name_.Get());
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) return nullptr;
    return buffer;
}

// Gives 0 once the buffer's device has been replaced, which GL reads as no buffer.
unsigned GpuBuffer::GlName() const { return name_.Live(); }

}  // namespace plat
