// Image bytes to files for the content generators: the one place that compiles stb_image_write (its output
// depends only on the pixels), 8-bit quantisation, and writing a file with its folders made on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace contentkit {

// A 0..1 channel value (clamped) to 0..255, rounded to nearest.
uint8_t Quantise(float value);
// Every fourth byte left out: RGBA rows to RGB rows for JPEG.
std::vector<uint8_t> DropAlpha(const std::vector<uint8_t>& rgba);

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height);
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality);

void EnsureParentFolder(const std::string& path);
// Creates the parent folders; throws std::runtime_error when the file cannot be written.
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace contentkit
