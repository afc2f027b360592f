// Image files to GPU textures.
#include "platform/gfx/TextureLoader.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "platform/gfx/ImageDecoder.h"
#include "platform/os/FileSystem.h"

namespace plat {
namespace {

// Null, with `reason` in `error` when the caller asked for it.
std::nullptr_t Fail(std::string* error, std::string reason) {
    // Returning nullptr lets the loaders, whose pointer types differ, store the reason and return
    // null in one statement.
    if (error) *error = std::move(reason);
    return nullptr;
}

// Why a file of `size` bytes that begins with `head` is not read whole; nothing when it is.
std::optional<std::string> ImageFileRefusal(std::uint64_t size, const std::string& head) {
    // The head already holds the whole file, so there is nothing left to refuse reading; the
    // decoder judges such a file.
    if (size <= head.size()) return std::nullopt;
    ImageShape shape;
    std::string why;
    if (!ReadImageShape(reinterpret_cast<const std::uint8_t*>(head.data()), head.size(), &shape, &why))
        return "is " + std::to_string(size) + " bytes long, and its first " + std::to_string(head.size()) +
            " give no image size (" + why + ")";
    // For a 256 x 256 image with one level and one face the limit is 2 * 65536 * 4 + 1048576 =
    // 1572864 bytes.
    const std::uint64_t largest = LargestImageFile(shape);
    if (size <= largest) return std::nullopt;
    return "is " + std::to_string(size) + " bytes long, more than the " + std::to_string(largest) + " an image of " +
        std::to_string(shape.width) + " x " + std::to_string(shape.height) + " texels takes";
}

bool ReadImage(const std::string& path, DecodedImage* image, std::string* error) {
    // The reason is collected here because DecodeImage writes through its error pointer unchecked,
    // while `error` may be null.
    std::string why;
    const std::optional<std::string> bytes = ReadImageFile(path, &why);
    if (!bytes || !DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), image, &why)) {
        Fail(error, why);
        return false;
    }
    return true;
}

// The image information is optional for callers.
void Report(const ImageInfo& found, ImageInfo* info) {
    if (info) *info = found;
}

}  // namespace

std::optional<std::string> ReadImageFile(const std::string& path, std::string* error) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(path, kAnyFileSize, error), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes(kImageHeadBytes, '\0');
    // Cut to the count fread delivered, so that a short file leaves no padding zeros to be taken
    // for image bytes.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    const std::optional<std::uint64_t> size = FileSize(file.get());
    std::optional<std::string> refusal = size ? ImageFileRefusal(*size, bytes) : "its size cannot be read";
    if (refusal) {
        Fail(error, std::move(*refusal));
        return std::nullopt;
    }
    if (!ReadToEnd(file.get(), bytes, error)) return std::nullopt;
    return bytes;
}

std::shared_ptr<GpuTexture> LoadTextureFromFile(const std::string& path, bool nonPowerOfTwo, ImageInfo* info,
                                                std::string* error) {
    DecodedImage image;
    if (!ReadImage(path, &image, error)) return nullptr;
    if (image.faces != 1) return Fail(error, "a cube map, not a 2D image");
    // With stretching on, a 300 x 200 image gets a 512 x 256 texture; a side that is already a
    // power of two stays as it is.
    const std::uint32_t width = nonPowerOfTwo ? image.info.width : NextPowerOfTwo(image.info.width);
    const std::uint32_t height = nonPowerOfTwo ? image.info.height : NextPowerOfTwo(image.info.height);
    auto texture = GpuTexture::Create(width, height, 0, UsageNone, Format::A8R8G8B8, Pool::Managed);
    if (!texture) return Fail(error, "no texture of " + std::to_string(width) + "x" + std::to_string(height));
    const bool resized = width != image.info.width || height != image.info.height;
    // The file's own levels serve only when the image is not stretched and their number matches
    // the texture's. A 256 x 256 texture with a full chain has 9 levels, so a file that stores
    // just one takes the other branch.
    const bool fileChainFits = !resized && image.levels == texture->LevelCount();
    if (fileChainFits) {
        for (std::uint32_t level = 0; level < image.levels; ++level)
            texture->UploadRgba(level, image.images[level].data());
    } else {
        const auto& top = image.images[0];
        // The resized vector is a temporary that lives until this whole call ends, so its data()
        // stays valid during the upload. GenerateMips must come after it, as the smaller levels
        // derive from level 0.
        texture->UploadRgba(
            0, resized ? ResizeRgba(top, image.info.width, image.info.height, width, height).data() : top.data());
        texture->GenerateMips();
    }
    // Reached only on success, and gives the file's size, not the stretched one.
    Report(image.info, info);
    return texture;
}

std::shared_ptr<GpuCubeTexture> LoadCubeTextureFromFile(const std::string& path, ImageInfo* info, std::string* error) {
    DecodedImage image;
    if (!ReadImage(path, &image, error)) return nullptr;
    if (image.faces != 6) return Fail(error, "a 2D image, not a cube map");
    // A cube map keeps the size and levels of its file: nothing is stretched and no mips are
    // generated here.
    auto cube = GpuCubeTexture::Create(image.info.width, image.levels, image.images);
    if (!cube) return Fail(error, "no cube texture of " + std::to_string(image.info.width) + " texels a side");
    Report(image.info, info);
    return cube;
}

}  // namespace plat
