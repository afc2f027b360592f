// stb_image compiled with static linkage here, so it cannot clash with any other copy linked into the tests.
#include "media_image_file.h"

#include <algorithm>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace media_test {

uint8_t LoadedImage::MaxAlpha(int x0, int y0, int x1, int y1) const {
  uint8_t most = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) most = std::max(most, Alpha(x, y));
  return most;
}

LoadedImage LoadImage(const std::string& path) {
  LoadedImage image;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!pixels) return image;
  image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace media_test
