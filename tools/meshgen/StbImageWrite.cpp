/*
 * Compiles the stb_image_write implementation into this one translation unit, without its file
 * functions, and collects the encoded output in a vector through a callback.
 */
#include "StbImageWrite.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace meshgen {

namespace {

// Appends, because stb may deliver one image in several calls.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> EncodePngBytes(const std::vector<uint8_t>& rgba, int width, int height) {
  std::vector<uint8_t> out;
  // Rows are tightly packed, so the stride is four bytes per pixel.
  stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

std::vector<uint8_t> EncodeJpegBytes(const std::vector<uint8_t>& rgb, int width, int height, int quality) {
  std::vector<uint8_t> out;
  stbi_write_jpg_to_func(AppendBytes, &out, width, height, 3, rgb.data(), quality);
  return out;
}

}  // namespace meshgen
