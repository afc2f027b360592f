// Textures from image files (PNG, JPEG, DDS), as the game loads them: a full mip chain, the size either as in
// the file or rounded up to powers of two by stretching the image, and the file's own image information kept
// either way. Files are opened through plat::ReadWholeFile (case- and separator-tolerant). Any thread.
#pragma once

#include <memory>
#include <string>

#include "platform/gfx/GpuResources.h"

namespace plat {

// Null when the file is missing, unreadable or no 2D image; `info` (may be null) then stays untouched and
// `error` (may be null) says why.
std::shared_ptr<GpuTexture> LoadTextureFromFile(const std::string& path, bool nonPowerOfTwo, ImageInfo* info,
                                                std::string* error = nullptr);
// A cube texture from a DDS cube map; null for anything else, with the reason in `error`. `info` and `error`
// may be null.
std::shared_ptr<GpuCubeTexture> LoadCubeTextureFromFile(const std::string& path, ImageInfo* info,
                                                        std::string* error = nullptr);

}  // namespace plat
