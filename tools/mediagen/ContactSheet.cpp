// Contact sheet: each image scaled into a 256-px tile over a checkerboard (so soft alpha shows), the six cube faces
// as one more tile and every sound as its waveform, labelled with the file name in the generator's own lettering.
#include "ContactSheet.h"

#include <algorithm>
#include <cctype>

#include "Catalogue.h"
#include "ShaderImages.h"
#include "StrokeFont.h"

namespace mediagen {
namespace {

constexpr int kTile = 256;
constexpr int kLabel = 28;
constexpr int kColumns = 6;

void Checkerboard(Image& sheet, int x0, int y0) {
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x) {
            const float grey = ((x / 16 + y / 16) % 2) ? 0.42f : 0.30f;
            sheet.At(x0 + x, y0 + y) = {grey, grey, grey, 1};
        }
}

void PlaceScaled(Image& sheet, const Image& image, int x0, int y0) {
    const float scale = std::min(static_cast<float>(kTile) / image.Width(), static_cast<float>(kTile) / image.Height());
    const int w = std::max(1, static_cast<int>(image.Width() * scale));
    const int h = std::max(1, static_cast<int>(image.Height() * scale));
    sheet.Blit(image.Scaled(w, h), x0 + (kTile - w) / 2, y0 + (kTile - h) / 2);
}

Image CubeCross(const std::array<Image, 6>& faces) {
    // Laid out as a cross: +Y on top, -X +Z +X -Z across, -Y below.
    const int e = faces[0].Width();
    Image cross(4 * e, 3 * e);
    const int place[6][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {3, 1}};
    for (int f = 0; f < 6; ++f) cross.Blit(faces[f], place[f][0] * e, place[f][1] * e);
    return cross;
}

// A sound as its waveform: the range of the samples under each column, over a dark tile with a centre line.
Image Waveform(const std::vector<float>& samples) {
    Image tile(kTile, kTile);
    tile.Fill({0.08f, 0.1f, 0.09f, 1});
    for (int x = 0; x < kTile; ++x) {
        const size_t from = samples.size() * static_cast<size_t>(x) / kTile;
        const size_t to = std::max(from + 1, samples.size() * static_cast<size_t>(x + 1) / kTile);
        float low = 0, high = 0;
        for (size_t i = from; i < to && i < samples.size(); ++i) {
            low = std::min(low, samples[i]);
            high = std::max(high, samples[i]);
        }
        const int y0 = static_cast<int>((1.0f - high) * (kTile / 2 - 8)) + 8;
        const int y1 = static_cast<int>((1.0f - low) * (kTile / 2 - 8)) + 8;
        for (int y = y0; y <= y1 && y < kTile; ++y) tile.At(x, y) = {0.5f, 0.95f, 0.6f, 1};
        tile.At(x, kTile / 2) = {0.35f, 0.4f, 0.38f, 1};
    }
    return tile;
}

std::string Label(const std::string& path) {
    std::string name = path.substr(path.find('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

}  // namespace

void WriteContactSheet(const std::string& path) {
    std::vector<std::pair<std::string, Image>> tiles;
    for (const ImageAsset& asset : ImageAssets()) tiles.emplace_back(asset.path, asset.make());
    tiles.emplace_back(kCubeMapPath, CubeCross(MakeDesertCubeFaces(128)));
    for (const SoundAsset& asset : SoundAssets()) tiles.emplace_back(asset.path, Waveform(asset.make()));

    const int rows = static_cast<int>((tiles.size() + kColumns - 1) / kColumns);
    Image sheet(kColumns * (kTile + 8) + 8, rows * (kTile + kLabel + 8) + 8);
    sheet.Fill({0.12f, 0.12f, 0.13f, 1});
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int x0 = 8 + static_cast<int>(i % kColumns) * (kTile + 8);
        const int y0 = 8 + static_cast<int>(i / kColumns) * (kTile + kLabel + 8);
        Checkerboard(sheet, x0, y0);
        PlaceScaled(sheet, tiles[i].second, x0, y0);
        Mask label(kTile, kLabel);
        TextStyle style;
        style.capHeight = 11;
        DrawText(label, Label(tiles[i].first), kTile / 2.0f, kLabel / 2.0f + 1, style, kTile - 6);
        sheet.Paint(label, {0.9f, 0.9f, 0.85f, 1}, x0, y0 + kTile);
    }
    WritePng(sheet, path);
}

}  // namespace mediagen
