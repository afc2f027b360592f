// An RGBA image in floating point for the texture generators, encoded to PNG (RGBA8) or JPEG. Pixel (0, 0) is
// the top left texel, which is u = 0, v = 0 for the game.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace meshgen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

Color Mix(Color a, Color b, float t);
Color Scale(Color c, float s);  // RGB times s, alpha kept
Color Rgb(int r, int g, int b, float a = 1);

class Image {
public:
    Image(int width, int height, Color fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Color& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Color& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    // A width x height image whose every pixel is fn(x, y).
    static Image Generated(int width, int height, const std::function<Color(int, int)>& fn);

    std::vector<uint8_t> EncodePng() const;
    std::vector<uint8_t> EncodeJpeg(int quality) const;

private:
    std::vector<uint8_t> ToBytes(int channels) const;

    int width_, height_;
    std::vector<Color> pixels_;
};

}  // namespace meshgen
