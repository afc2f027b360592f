// Reads a generated PNG or JPEG back as 8-bit RGBA for the media checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media_test {

struct LoadedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // empty when the file could not be read
  uint8_t Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
  const uint8_t* Texel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  // Largest alpha in the rectangle [x0, x1) x [y0, y1).
  uint8_t MaxAlpha(int x0, int y0, int x1, int y1) const;
};

LoadedImage LoadImage(const std::string& path);

}  // namespace media_test
