// Image and coverage-mask buffers of the media generator, with the few compositing operations every picture uses.
// Colours are straight (not premultiplied) RGBA in 0..1; files are written as 8-bit PNG or JPEG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "contentkit/Numbers.h"

namespace mediagen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(const Rgba& from, const Rgba& to, float t);
Rgba WithAlpha(Rgba colour, float alpha);
using contentkit::Clamp01;
using contentkit::SmoothStep;

// A single-channel coverage buffer (0 clear, 1 covered) that shapes and lettering are drawn into.
class Mask {
public:
    Mask(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    float At(int x, int y) const { return values_[static_cast<size_t>(y) * width_ + x]; }
    float& At(int x, int y) { return values_[static_cast<size_t>(y) * width_ + x]; }
    void Unite(int x, int y, float coverage);
    // Square dilation by radius pixels: the outline of blocky lettering keeps square corners.
    Mask Dilated(int radius) const;
    Mask Blurred(int radius) const;
    void Subtract(const Mask& other);

private:
    int width_;
    int height_;
    std::vector<float> values_;
};

class Image {
public:
    Image(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Fill(const Rgba& colour);
    // Source-over blend of colour at the given coverage onto one pixel.
    void BlendOver(int x, int y, const Rgba& colour, float coverage);
    void Paint(const Mask& mask, const Rgba& colour, int offsetX = 0, int offsetY = 0);
    template <typename ColourAt>
    void PaintWith(const Mask& mask, ColourAt colourAt) {
        for (int y = 0; y < height_ && y < mask.Height(); ++y)
            for (int x = 0; x < width_ && x < mask.Width(); ++x)
                if (mask.At(x, y) > 0) BlendOver(x, y, colourAt(x, y), mask.At(x, y));
    }
    void Blit(const Image& source, int x0, int y0);
    Image Scaled(int width, int height) const;
    std::vector<uint8_t> Bytes() const;

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

void WritePng(const Image& image, const std::string& path);
void WriteJpeg(const Image& image, const std::string& path, int quality);
// Writes by extension (.png or .jpg); creates the folders on the way.
void WriteImage(const Image& image, const std::string& path);

}  // namespace mediagen
