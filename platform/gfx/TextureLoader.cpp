// Image files to GPU textures.
#include "platform/gfx/TextureLoader.h"

#include <cstdio>

#include "platform/gfx/ImageDecoder.h"
#include "platform/os/FileSystem.h"

namespace plat {
namespace {

bool ReadImage(const std::string& path, DecodedImage* image) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return false;
    std::string error;
    if (!DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), image, &error)) {
        std::fprintf(stderr, "gfx: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// The image information is optional for callers.
void Report(const ImageInfo& found, ImageInfo* info) {
    if (info) *info = found;
}

}  // namespace

std::shared_ptr<GpuTexture> LoadTextureFromFile(const std::string& path, bool nonPowerOfTwo, ImageInfo* info) {
    DecodedImage image;
    if (!ReadImage(path, &image) || image.faces != 1) return nullptr;
    const std::uint32_t width = nonPowerOfTwo ? image.info.width : NextPowerOfTwo(image.info.width);
    const std::uint32_t height = nonPowerOfTwo ? image.info.height : NextPowerOfTwo(image.info.height);
    auto texture = GpuTexture::Create(width, height, 0, UsageNone, Format::A8R8G8B8, Pool::Managed);
    if (!texture) return nullptr;
    const bool resized = width != image.info.width || height != image.info.height;
    const bool fileChainFits = !resized && image.levels == texture->LevelCount();
    if (fileChainFits) {
        for (std::uint32_t level = 0; level < image.levels; ++level)
            texture->UploadRgba(level, image.images[level].data());
    } else {
        const auto& top = image.images[0];
        texture->UploadRgba(
            0, resized ? ResizeRgba(top, image.info.width, image.info.height, width, height).data() : top.data());
        texture->GenerateMips();
    }
    Report(image.info, info);
    return texture;
}

std::shared_ptr<GpuCubeTexture> LoadCubeTextureFromFile(const std::string& path, ImageInfo* info) {
    DecodedImage image;
    if (!ReadImage(path, &image) || image.faces != 6) return nullptr;
    auto cube = GpuCubeTexture::Create(image.info.width, image.levels, image.images);
    if (cube) Report(image.info, info);
    return cube;
}

}  // namespace plat
