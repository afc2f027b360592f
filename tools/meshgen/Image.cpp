/*
 * Keeps colours as floats while textures are built and turns them into bytes only on encoding,
 * where PNG takes four channels and JPEG three, so alpha is dropped there.
 */
#include "Image.h"

#include "contentkit/ImageFiles.h"

namespace meshgen {

// Alpha is blended too, and t is not clamped, so values outside 0..1 extrapolate.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Scale(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// Channels are given in 0..255 but alpha already in 0..1: Rgb(255, 51, 0) becomes (1, 0.2, 0, 1).
Color Rgb(int r, int g, int b, float a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
}

Image::Image(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Image Image::Generated(int width, int height, const std::function<Color(int, int)>& fn) {
    Image image(width, height);
    // Calls run row by row from the top left, so an fn that carries state gets a fixed order.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.At(x, y) = fn(x, y);
    }
    return image;
}

std::vector<uint8_t> Image::ToBytes(int channels) const {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels_.size() * channels);
    for (const Color& c : pixels_) {
        bytes.push_back(contentkit::Quantise(c.r));
        bytes.push_back(contentkit::Quantise(c.g));
        bytes.push_back(contentkit::Quantise(c.b));
        // The order matches pixels_, top row first with no padding between rows.
        if (channels == 4) bytes.push_back(contentkit::Quantise(c.a));
    }
    return bytes;
}

std::vector<uint8_t> Image::EncodePng() const { return contentkit::EncodePng(ToBytes(4), width_, height_); }

std::vector<uint8_t> Image::EncodeJpeg(int quality) const {
    return contentkit::EncodeJpeg(ToBytes(3), width_, height_, quality);
}

}  // namespace meshgen
