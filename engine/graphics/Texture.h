// Texture: a texture with its level-0 surface, the size of the image it came from, the whole-image rectangle
// and its path. Loaded from an image file (PNG, JPEG, DDS) or created empty (render targets, blank textures).
// The sprites read the image information and rectangle, the quads and effects the texture itself.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GpuResources.h"

class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads the file with a full mip chain; its size is kept when nonPowerOfTwo is true and otherwise rounded up
    // to powers of two by stretching. The image information stays the file's own either way. The first failure
    // of a path is logged with its reason.
    bool Load(const std::string& path, bool nonPowerOfTwo);
    // An empty texture of one level (render targets, the toon shader's blank texture).
    bool Create(unsigned width, unsigned height, std::uint32_t usage, plat::Format format, plat::Pool pool);
    // Back to empty: no texture or surface, empty path, zeroed information and rectangle.
    void Release();

    std::shared_ptr<plat::GpuTexture> texture;  // null when empty
    std::shared_ptr<plat::Surface> surface;     // level 0 of the texture
    plat::ImageInfo imageInfo;
    plat::Rect rect;   // (0, 0, image width, image height)
    std::string path;  // empty for created textures
};
