// Image buffers, compositing and the PNG/JPEG files.
#include "Image.h"

#include <algorithm>
#include <cmath>

#include "contentkit/ImageFiles.h"

namespace mediagen {

Rgba Mix(const Rgba& from, const Rgba& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba WithAlpha(Rgba colour, float alpha) {
    colour.a = alpha;
    return colour;
}

// Starts fully clear. Widening before the multiplication keeps the texel count from overflowing
// int.
Mask::Mask(int width, int height) : width_(width), height_(height), values_(static_cast<size_t>(width) * height) {}

// Points outside are ignored, so shapes may be drawn across the edge. Taking the maximum means
// overlaps do not add up: 0.6 over 0.5 stays 0.6.
void Mask::Unite(int x, int y, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float& v = At(x, y);
    v = std::max(v, Clamp01(coverage));
}

// One pass along x, then one along y, each folding the 2 * radius + 1 texels around a texel with combine.
template <typename Combine>
Mask Separable(const Mask& source, int radius, float start, Combine combine, float finish) {
    const int w = source.Width(), h = source.Height();
    Mask across(w, h), result(w, h);
    // The second pass reads the first one's result, so a square is covered with 2 * (2 * radius +
    // 1) reads per texel instead of (2 * radius + 1) squared. This only works for folds that split
    // into rows and columns, as max and sum do.
    for (int pass = 0; pass < 2; ++pass) {
        const Mask& from = pass == 0 ? source : across;
        Mask& to = pass == 0 ? across : result;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float folded = start;
                for (int d = -radius; d <= radius; ++d) {
                    const int sx = pass == 0 ? x + d : x, sy = pass == 0 ? y : y + d;
                    // Neighbours beyond the edge are left out of the fold, though finish does not
                    // change for them.
                    if (sx >= 0 && sx < w && sy >= 0 && sy < h) folded = combine(folded, from.At(sx, sy));
                }
                to.At(x, y) = folded * finish;
            }
    }
    return result;
}

Mask Mask::Dilated(int radius) const {
    return Separable(
        *this, radius, 0.0f, [](float a, float b) { return std::max(a, b); }, 1.0f);
}

// Each pass divides by the full window width, so the outside counts as clear: a fully covered mask
// blurred by 2 has 3/5 * 3/5 = 0.36 in its corners.
Mask Mask::Blurred(int radius) const {
    return Separable(
        *this, radius, 0.0f, [](float a, float b) { return a + b; }, 1.0f / static_cast<float>(2 * radius + 1));
}

// Scales each value by what the other mask leaves free, so soft edges stay soft. Values are paired
// by index, so both masks need the same width for the pairs to be the same texels.
void Mask::Subtract(const Mask& other) {
    for (size_t i = 0; i < values_.size() && i < other.values_.size(); ++i)
        values_[i] = values_[i] * (1.0f - other.values_[i]);
}

Image::Image(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Image::Fill(const Rgba& colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

// Colours are straight, so each side is weighted by its alpha and the sum divided by the new
// alpha. Half-opaque paint over a half-opaque pixel gives alpha 0.75, with two thirds of the
// colour from the paint.
void Image::BlendOver(int x, int y, const Rgba& colour, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float sa = Clamp01(colour.a * coverage);
    if (sa <= 0) return;
    Rgba& d = At(x, y);
    const float outA = sa + d.a * (1.0f - sa);
    if (outA <= 0) return;
    const float keep = d.a * (1.0f - sa);
    d.r = (colour.r * sa + d.r * keep) / outA;
    d.g = (colour.g * sa + d.g * keep) / outA;
    d.b = (colour.b * sa + d.b * keep) / outA;
    d.a = outA;
}

// The mask may differ in size from the image; what falls outside after the offset is dropped by
// BlendOver.
void Image::Paint(const Mask& mask, const Rgba& colour, int offsetX, int offsetY) {
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.At(x, y) > 0) BlendOver(x + offsetX, y + offsetY, colour, mask.At(x, y));
}

// Blends instead of copying: clear source pixels leave the target as it was.
void Image::Blit(const Image& source, int x0, int y0) {
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) BlendOver(x0 + x, y0 + y, source.At(x, y), 1.0f);
}

Image Image::Scaled(int width, int height) const {
    // Box filter over the source footprint of each target pixel, weighted by alpha so clear texels do not darken.
    Image result(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Footprints meet without gaps: 100 columns reduced to 3 become 0-32, 33-65 and 66-99.
            // When enlarging, the max guarantees one source column, which repeats pixels.
            const int sx0 = x * width_ / width, sx1 = std::max(sx0 + 1, (x + 1) * width_ / width);
            const int sy0 = y * height_ / height, sy1 = std::max(sy0 + 1, (y + 1) * height_ / height);
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx) {
                    const Rgba& p = At(sx, sy);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    ++n;
                }
            // Colour is divided by the summed alpha but alpha by the pixel count. A fully clear
            // footprint keeps the default clear pixel and avoids 0 / 0.
            if (a > 0) result.At(x, y) = {float(r / a), float(g / a), float(b / a), float(a / n)};
        }
    return result;
}

// Four bytes per pixel in R, G, B, A order, top row first.
std::vector<uint8_t> Image::Bytes() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const Rgba& p : pixels_) {
        bytes.push_back(contentkit::Quantise(p.r));
        bytes.push_back(contentkit::Quantise(p.g));
        bytes.push_back(contentkit::Quantise(p.b));
        bytes.push_back(contentkit::Quantise(p.a));
    }
    return bytes;
}

void WritePng(const Image& image, const std::string& path) {
    contentkit::WriteFileBytes(path, contentkit::EncodePng(image.Bytes(), image.Width(), image.Height()));
}

void WriteJpeg(const Image& image, const std::string& path, int quality) {
    const std::vector<uint8_t> rgb = contentkit::DropAlpha(image.Bytes());
    contentkit::WriteFileBytes(path, contentkit::EncodeJpeg(rgb, image.Width(), image.Height(), quality));
}

void WriteImage(const Image& image, const std::string& path) {
    // The match is case-sensitive and needs at least one character before the extension; every
    // other path is written as PNG.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0)
        WriteJpeg(image, path, 92);
    else
        WritePng(image, path);
}

}  // namespace mediagen
