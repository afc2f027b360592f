// Every file the media generator writes under data/, by path relative to the build directory.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Image.h"

namespace mediagen {

struct ImageAsset {
    std::string path;  // relative, e.g. "data/effect/Explotion.png"; ".jpg" is written as JPEG
    std::function<Image()> make;
};

std::vector<ImageAsset> ImageAssets();

struct SoundAsset {
    std::string path;  // relative, e.g. "data/Sound/SE/Turret06.wav"
    std::function<std::vector<float>()> make;
};

std::vector<SoundAsset> SoundAssets();
extern const char* const kCubeMapPath;

// Writes every image, the cube map and every sound below root.
void WriteAllMedia(const std::string& root);

}  // namespace mediagen
