// Texture loading and creation on top of the platform's textures.
#include "engine/graphics/Texture.h"

#include "platform/gfx/TextureLoader.h"
#include "platform/log/Log.h"

// Fills a texture object either from an image file or as an empty one-level texture, and keeps its
// surface, image information and rectangle in step with it. Load and Create both start with
// Release, so an object can be reused without mixing old and new state.
Texture::~Texture() { Release(); }

bool Texture::Load(const std::string& filePath, bool nonPowerOfTwo) {
    Release();
    // Set after Release, which clears the path.
    path = filePath;
    std::string error;
    texture = plat::LoadTextureFromFile(filePath, nonPowerOfTwo, &imageInfo, &error);
    if (texture) surface = texture->GetSurfaceLevel(0);
    // Testing the surface covers both failures: Release left it null, and it stays null when no
    // texture was loaded.
    if (!surface) {
        plat::LogOnce(plat::LogLevel::Warning, "engine", filePath, "cannot load the texture %s: %s", filePath.c_str(),
                      texture ? "no level-0 surface" : error.c_str());
        return false;
    }
    // Built from the file's own size, so a 300x200 image gives (0, 0, 300, 200) even when the
    // texture itself was rounded up.
    rect = plat::Rect{0, 0, static_cast<std::int32_t>(imageInfo.width), static_cast<std::int32_t>(imageInfo.height)};
    return true;
}

bool Texture::Create(unsigned width, unsigned height, std::uint32_t usage, plat::Format format, plat::Pool pool) {
    Release();
    texture = plat::GpuTexture::Create(width, height, 1, usage, format, pool);
    if (!texture) return false;
    surface = texture->GetSurfaceLevel(0);
    if (!surface) return false;
    imageInfo = plat::ImageInfo{};
    // Size, format and level count are read back from the created objects, not copied from the
    // arguments.
    imageInfo.width = surface->Width();
    imageInfo.height = surface->Height();
    imageInfo.depth = 1;
    imageInfo.mipLevels = texture->LevelCount();
    imageInfo.format = surface->GetFormat();
    imageInfo.resourceType = plat::ResourceType::Texture;
    rect = plat::Rect{0, 0, static_cast<std::int32_t>(imageInfo.width), static_cast<std::int32_t>(imageInfo.height)};
    return true;
}

void Texture::Release() {
    surface.reset();
    texture.reset();
    path.clear();
    imageInfo = plat::ImageInfo{};
    rect = plat::Rect{};
}
