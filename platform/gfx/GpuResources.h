// GPU resources of the graphics device: 2D textures with their level surfaces, cube textures, depth-stencil
// surfaces, and static vertex and index buffers.
//
// Resources are shared: a surface keeps its texture alive, the device keeps its render targets alive, so a
// caller may release its own reference at any time. Every resource may be created and released on any thread
// (see GlContext.h); one whose device is already gone releases nothing when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GlObject.h"

namespace plat {

class Surface;

struct LockedRect {
    int pitch = 0;         // bytes per row
    void* bits = nullptr;  // null when the lock failed
};

class GpuTexture : public std::enable_shared_from_this<GpuTexture> {
public:
    // Width x height with `levels` levels (0: the full chain down to 1x1), in `format` (A8R8G8B8, X8R8G8B8,
    // R32F). Null when the format or size cannot be made. The pool is not kept: GL places every texture itself.
    static std::shared_ptr<GpuTexture> Create(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                              std::uint32_t usage, Format format, Pool pool);
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    std::uint32_t Width(std::uint32_t level = 0) const;
    std::uint32_t Height(std::uint32_t level = 0) const;
    std::uint32_t LevelCount() const { return levels_; }
    Format GetFormat() const { return format_; }

    // The surface of one level; null for a level that does not exist.
    std::shared_ptr<Surface> GetSurfaceLevel(std::uint32_t level);

    // Write access to a whole level in the texture's own memory layout (A8R8G8B8: bytes B, G, R, A); the
    // contents are uploaded by `UnlockRect`. The lock starts from zeroed memory.
    LockedRect LockRect(std::uint32_t level);
    bool UnlockRect(std::uint32_t level);

    // Fills one level from RGBA bytes (r, g, b, a per texel, top row first) of the level's size; for loaders.
    void UploadRgba(std::uint32_t level, const std::uint8_t* rgba);
    // Fills a rectangle of level 0 from B, G, R, A bytes (the A8R8G8B8 layout), rows top first.
    void UploadBgraRegion(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
                          const std::uint8_t* bgra);
    // Rebuilds levels 1.. from level 0.
    void GenerateMips();

    // The GL texture; 0 when it belongs to an earlier device.
    unsigned GlName() const;
    std::uint64_t Id() const { return id_; }

private:
    GpuTexture() = default;

    gl::Texture name_;
    std::uint64_t id_ = 0;
    std::uint32_t width_ = 0, height_ = 0, levels_ = 0, usage_ = 0;
    Format format_ = Format::Unknown;
    std::vector<std::uint8_t> lockBuffer_;
    int lockedLevel_ = -1;
};

class GpuCubeTexture : public std::enable_shared_from_this<GpuCubeTexture> {
public:
    // Six square faces in the order +X, -X, +Y, -Y, +Z, -Z, each `levels` RGBA images from size down.
    static std::shared_ptr<GpuCubeTexture> Create(std::uint32_t size, std::uint32_t levels,
                                                  const std::vector<std::vector<std::uint8_t>>& faceLevels);
    GpuCubeTexture(const GpuCubeTexture&) = delete;
    GpuCubeTexture& operator=(const GpuCubeTexture&) = delete;

    std::uint32_t Size() const { return size_; }
    std::uint32_t LevelCount() const { return levels_; }
    unsigned GlName() const;

private:
    GpuCubeTexture() = default;
    gl::Texture name_;
    std::uint32_t size_ = 0, levels_ = 0;
};

// A colour surface (one level of a texture) or a depth-stencil surface.
class Surface {
public:
    // A D24S8 depth-stencil surface; null when it cannot be made.
    static std::shared_ptr<Surface> CreateDepthStencil(std::uint32_t width, std::uint32_t height, Format format);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    Format GetFormat() const { return format_; }
    bool IsDepthStencil() const { return static_cast<bool>(renderbuffer_); }

    // The texture this surface belongs to (null for a depth-stencil surface).
    const std::shared_ptr<GpuTexture>& Texture() const { return texture_; }
    std::uint32_t Level() const { return level_; }
    unsigned RenderbufferName() const;
    std::uint64_t Id() const { return id_; }

private:
    friend class GpuTexture;
    Surface() = default;

    std::shared_ptr<GpuTexture> texture_;
    std::uint32_t level_ = 0;
    gl::Renderbuffer renderbuffer_;  // a depth-stencil surface's own storage
    std::uint32_t width_ = 0, height_ = 0;
    Format format_ = Format::Unknown;
    std::uint64_t id_ = 0;
};

// Static vertex or index data (indices are 16 bits), filled once at creation.
class GpuBuffer {
public:
    enum class Kind { Vertex, Index16 };
    static std::shared_ptr<GpuBuffer> Create(Kind kind, const void* data, std::size_t bytes);
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;

    Kind GetKind() const { return kind_; }
    std::size_t Bytes() const { return bytes_; }
    unsigned GlName() const;

private:
    GpuBuffer() = default;
    Kind kind_ = Kind::Vertex;
    std::size_t bytes_ = 0;
    gl::Buffer name_;
};

// Bytes per texel of an uncompressed format (0 for the others).
std::uint32_t BytesPerTexel(Format format);
std::uint32_t FullMipCount(std::uint32_t width, std::uint32_t height);
// One side of a mip level: halved per level, never below one texel.
std::uint32_t MipExtent(std::uint32_t extent, std::uint32_t level);

}  // namespace plat
