// Shared by the media checks: generated PNG and JPEG files read back as 8-bit RGBA, and test names from paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media_test {

struct LoadedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // empty when the file could not be read
    std::string error;          // why it could not
    uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    const uint8_t* Texel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Largest alpha in the rectangle [x0, x1) x [y0, y1).
    uint8_t MaxAlpha(int x0, int y0, int x1, int y1) const;
};

LoadedImage LoadImage(const std::string& path);
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// "data/effect/Smoke02.png" -> "Smoke02", usable as a test name.
std::string FileStem(const std::string& path);

}  // namespace media_test
