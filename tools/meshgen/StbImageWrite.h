// The one place that includes stb_image_write: encoders from raw bytes to file bytes in memory.
#pragma once

#include <cstdint>
#include <vector>

namespace meshgen {

std::vector<uint8_t> EncodePngBytes(const std::vector<uint8_t>& rgba, int width, int height);
std::vector<uint8_t> EncodeJpegBytes(const std::vector<uint8_t>& rgb, int width, int height, int quality);

}  // namespace meshgen
