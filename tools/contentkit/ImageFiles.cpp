/*
 * Encodes pixel arrays as PNG or JPEG in memory and writes byte arrays to disk; the two halves
 * meet only in the vector the caller passes on. STBI_WRITE_NO_STDIO leaves out the library's own
 * file output, so the encoders collect their bytes through a callback. JPEG takes three bytes a
 * pixel, so RGBA pixels lose their alpha first.
 */
#include "contentkit/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace contentkit {

namespace {

// The library may call this many times for one image, so it appends and never overwrites.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Halves round up: 0.5 gives 127.5 and so 128.
uint8_t Quantise(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

std::vector<uint8_t> DropAlpha(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> out;
    // The last argument is the row stride: rows must be packed, with width * height * 4 bytes in
    // all.
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& rgb, int width, int height, int quality) {
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(AppendBytes, &out, width, height, 3, rgb.data(), quality);
    return out;
}

void EnsureParentFolder(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and there is no folder to make.
    if (!parent.empty()) std::filesystem::create_directories(parent);
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    EnsureParentFolder(path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace contentkit
