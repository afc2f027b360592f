// Textures from image files (PNG, JPEG, DDS), as the game loads them: a full mip chain, the size either as in
// the file or rounded up to powers of two by stretching the image, and the file's own image information kept
// either way. Files are opened through plat::OpenFile (case- and separator-tolerant). Any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/GpuResources.h"

namespace plat {

// The bytes of an image file; nothing when it cannot be read, or when it is larger than its header's image
// can sensibly be stored in (LargestImageFile in ImageDecoder.h), which is found before the rest is read. The
// reason goes to `error` when given.
std::optional<std::string> ReadImageFile(const std::string& path, std::string* error = nullptr);

// Null when the file is missing, unreadable or no 2D image; `info` (may be null) then stays untouched and
// `error` (may be null) says why.
std::shared_ptr<GpuTexture> LoadTextureFromFile(const std::string& path, bool nonPowerOfTwo, ImageInfo* info,
                                                std::string* error = nullptr);
// A cube texture from a DDS cube map; null for anything else, with the reason in `error`. `info` and `error`
// may be null.
std::shared_ptr<GpuCubeTexture> LoadCubeTextureFromFile(const std::string& path, ImageInfo* info,
                                                        std::string* error = nullptr);

}  // namespace plat
