// Glyph table and rasteriser of the stencil face. A glyph is "strokes|cuts": strokes are polylines separated by
// ';', points "x,y" on the grid (y up, baseline 0, cap line 6); cuts are stencil bridges, "vX" a vertical gap at x = X
// and "hY" a horizontal gap at y = Y, through that glyph only.
#include "StrokeFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace mediagen {
namespace {

struct Point {
  float x, y;
};

struct Cut {
  bool vertical;
  float at;
};

struct Glyph {
  std::vector<std::vector<Point>> strokes;
  std::vector<Cut> cuts;
  float width = 0;
};

constexpr float kCapUnits = 6.0f;
constexpr float kSpaceUnits = 2.6f;
constexpr float kCutHalfWidth = 0.16f;

const std::map<char, const char*>& GlyphSources() {
  static const std::map<char, const char*> sources = {
      {'A', "0,0 0,4 2,6 4,4 4,0;0,2.4 4,2.4|v2"},
      {'B', "0,0 0,6 3,6 4,5 4,4 3,3 0,3;3,3 4,2 4,1 3,0 0,0|v1.45"},
      {'C', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1|v2.2"},
      {'D', "0,0 0,6 3,6 4,5 4,1 3,0 0,0|v1.45"},
      {'E', "4,6 0,6 0,0 4,0;0,3 3,3|v1.45"},
      {'F', "4,6 0,6 0,0;0,3 3,3|v1.45"},
      {'G', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2.8 2.2,2.8|v2.2"},
      {'H', "0,0 0,6;4,0 4,6;0,3 4,3|v1.45"},
      {'I', "0,0 0,6"},
      {'J', "4,6 4,1 3,0 1,0 0,1"},
      {'K', "0,0 0,6;4,6 1.4,3 4,0;0,3 1.4,3|v1.2"},
      {'L', "0,6 0,0 3.8,0|v1.45"},
      {'M', "0,0 0,6 2.5,3 5,6 5,0"},
      {'N', "0,0 0,6 4,0 4,6"},
      {'O', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0|v2"},
      {'P', "0,0 0,6 3,6 4,5 4,4 3,3 0,3|v1.45"},
      {'Q', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0;2.6,1.4 4.4,-0.4|v2"},
      {'R', "0,0 0,6 3,6 4,5 4,4 3,3 0,3;2.2,3 4,0|v1.45"},
      {'S', "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1|v2"},
      {'T', "0,6 4,6;2,6 2,0|h4.95"},
      {'U', "0,6 0,1 1,0 3,0 4,1 4,6|v2"},
      {'V', "0,6 2,0 4,6"},
      {'W', "0,6 1.1,0 2.5,4 3.9,0 5,6"},
      {'X', "0,0 4,6;0,6 4,0"},
      {'Y', "0,6 2,3 4,6;2,3 2,0"},
      {'Z', "0,6 4,6 0,0 4,0"},
      {'0', "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0|v2"},
      {'1', "0.6,4.8 2,6 2,0;0.4,0 3.6,0|h1.05"},
      {'2', "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
      {'3', "0,5 1,6 3,6 4,5 4,4 3,3 1.4,3;3,3 4,2 4,1 3,0 1,0 0,1"},
      {'4', "3,0 3,6 0,2 4,2|h2.95"},
      {'5', "4,6 0,6 0,3.4 3,3.4 4,2.4 4,1 3,0 0,0"},
      {'6', "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2.4 3,3.4 0,3.4|v2"},
      {'7', "0,6 4,6 1.4,0"},
      {'8', "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3|v2"},
      {'9', "4,2.6 1,2.6 0,3.6 0,5 1,6 3,6 4,5 4,1 3,0 0,0|v2"},
      {'.', "0,0 0,0"},
      {',', "0.3,0.2 0,-1"},
      {':', "0,0.2 0,0.2;0,3.8 0,3.8"},
      {'-', "0,2.8 2.4,2.8"},
      {'!', "0,6 0,2.2;0,0 0,0"},
      {'?', "0,5 1,6 3,6 4,5 4,4 2,2.8 2,2;2,0 2,0"},
      {'/', "0,0 3.4,6"},
      {'\'', "0,6 0,4.6"},
      {'_', "0,-0.6 4,-0.6"},
  };
  return sources;
}

Glyph ParseGlyph(const std::string& source) {
  Glyph glyph;
  const size_t bar = source.find('|');
  std::stringstream strokes(source.substr(0, bar));
  std::string stroke;
  while (std::getline(strokes, stroke, ';')) {
    std::stringstream points(stroke);
    std::string point;
    std::vector<Point> line;
    while (points >> point) {
      const size_t comma = point.find(',');
      const Point p = {std::strtof(point.substr(0, comma).c_str(), nullptr),
                       std::strtof(point.substr(comma + 1).c_str(), nullptr)};
      glyph.width = std::max(glyph.width, p.x);
      line.push_back(p);
    }
    glyph.strokes.push_back(line);
  }
  if (bar != std::string::npos) {
    std::stringstream cuts(source.substr(bar + 1));
    std::string cut;
    while (cuts >> cut) glyph.cuts.push_back({cut[0] == 'v', std::strtof(cut.c_str() + 1, nullptr)});
  }
  return glyph;
}

const Glyph* FindGlyph(char c) {
  static const std::map<char, Glyph> glyphs = [] {
    std::map<char, Glyph> parsed;
    for (const auto& [character, source] : GlyphSources()) parsed.emplace(character, ParseGlyph(source));
    return parsed;
  }();
  const auto found = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return found == glyphs.end() ? nullptr : &found->second;
}

float Advance(char c, const TextStyle& style) {
  const Glyph* glyph = FindGlyph(c);
  if (!glyph) return kSpaceUnits + style.tracking;
  return glyph->width + 2.0f * style.weight + style.tracking;
}

float InkUnits(const std::string& text, const TextStyle& style) {
  float units = 0;
  for (char c : text) units += Advance(c, style);
  return text.empty() ? 0.0f : units - style.tracking;
}

// Coverage of a square-ended stroke segment at pixel centre p; all in pixels.
float SegmentCoverage(Point p, Point a, Point b, float halfWidth) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  const float ux = length > 0 ? dx / length : 1.0f, uy = length > 0 ? dy / length : 0.0f;
  const float along = (p.x - a.x) * ux + (p.y - a.y) * uy;
  const float across = -(p.x - a.x) * uy + (p.y - a.y) * ux;
  const float beyondEnds = std::max(-along, along - length);
  const float outside = std::max(beyondEnds - halfWidth, std::fabs(across) - halfWidth);
  return std::min(1.0f, std::max(0.0f, 0.5f - outside));
}

void DrawGlyph(Mask& mask, const Glyph& glyph, float originX, float baselineY, float scale, const TextStyle& style) {
  const float halfWidth = style.weight * scale;
  auto toPixels = [&](Point p) { return Point{originX + (p.x + style.weight) * scale, baselineY - p.y * scale}; };
  const int x0 = static_cast<int>(std::floor(originX - 1));
  const int x1 = static_cast<int>(std::ceil(originX + (glyph.width + 2 * style.weight) * scale + 1));
  const int y0 = static_cast<int>(std::floor(baselineY - (kCapUnits + style.weight + 0.5f) * scale - 1));
  const int y1 = static_cast<int>(std::ceil(baselineY + (style.weight + 1.5f) * scale + 1));
  for (int y = std::max(0, y0); y <= std::min(mask.Height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(mask.Width() - 1, x1); ++x) {
      const Point p = {x + 0.5f, y + 0.5f};
      float coverage = 0;
      for (const auto& stroke : glyph.strokes)
        for (size_t i = 0; i + 1 < stroke.size(); ++i)
          coverage = std::max(coverage, SegmentCoverage(p, toPixels(stroke[i]), toPixels(stroke[i + 1]), halfWidth));
      if (coverage <= 0) continue;
      if (style.stencil)
        for (const Cut& cut : glyph.cuts) {
          const float at = cut.vertical ? toPixels({cut.at, 0}).x : toPixels({0, cut.at}).y;
          const float distance = std::fabs((cut.vertical ? p.x : p.y) - at);
          coverage *= 1.0f - std::min(1.0f, std::max(0.0f, kCutHalfWidth * scale + 0.5f - distance));
        }
      mask.Unite(x, y, coverage);
    }
}

}  // namespace

float MeasureText(const std::string& text, const TextStyle& style) {
  return InkUnits(text, style) * style.capHeight / kCapUnits;
}

float DrawText(Mask& mask, const std::string& text, float centreX, float centreY, TextStyle style, float maxWidth) {
  const float width = MeasureText(text, style);
  if (width > maxWidth) style.capHeight *= maxWidth / width;
  const float scale = style.capHeight / kCapUnits;
  float x = centreX - MeasureText(text, style) / 2.0f;
  const float baseline = centreY + style.capHeight / 2.0f;
  for (char c : text) {
    if (const Glyph* glyph = FindGlyph(c)) DrawGlyph(mask, *glyph, x, baseline, scale, style);
    x += Advance(c, style) * scale;
  }
  return style.capHeight;
}

}  // namespace mediagen
