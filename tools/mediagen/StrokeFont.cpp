// Glyph table and rasteriser of the stencil face. A glyph is "strokes|cuts": strokes are polylines separated by
// ';', points "x,y" on the grid (y up, baseline 0, cap line 6); cuts are stencil bridges, "vX" a vertical gap at x = X
// and "hY" a horizontal gap at y = Y, through that glyph only.
#include "StrokeFont.h"

#include "Shapes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace mediagen {
namespace {

// A stencil gap across the whole glyph. The position is in grid units and is an x for a vertical
// cut, a y for a horizontal one.
struct Cut {
    bool vertical;
    float at;
};

// The strokes are centre lines without thickness, and width is the largest x among their points.
// Stroke weight comes from the text style, so a purely vertical glyph such as 'I' has width 0.
struct Glyph {
    std::vector<std::vector<Vec2>> strokes;
    std::vector<Cut> cuts;
    float width = 0;
};

// Converts grid units to pixels: a cap height of 60 pixels gives a scale of 10. It has to match
// the cap line used in the glyph table.
constexpr float kCapUnits = 6.0f;
// Advance for a space and for every other character that has no glyph.
constexpr float kSpaceUnits = 2.6f;
// In grid units, so the gaps grow with the text. A whole gap is 0.4 units wide.
constexpr float kCutHalfWidth = 0.2f;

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
        {'a', "4,4 4,0;4,3 3,4 1,4 0,3 0,1 1,0 3,0 4,1"},
        {'b', "0,6 0,0 3,0 4,1 4,3 3,4 0,4"},
        {'c', "4,3.2 3.2,4 1,4 0,3 0,1 1,0 3.2,0 4,0.8"},
        {'d', "4,6 4,0 1,0 0,1 0,3 1,4 4,4"},
        {'e', "0,2 4,2 4,3 3,4 1,4 0,3 0,1 1,0 3.6,0"},
        {'f', "3.2,6 2,6 1,5 1,0;0,4 2.8,4"},
        {'g', "4,4 4,-1 3,-2 0.6,-2;4,3 3,4 1,4 0,3 0,1 1,0 4,0"},
        {'h', "0,6 0,0;0,3 1,4 3,4 4,3 4,0"},
        {'i', "0,4 0,0;0,5.7 0,5.7"},
        {'j', "1.5,4 1.5,-1 0.5,-2 0,-2;1.5,5.7 1.5,5.7"},
        {'k', "0,6 0,0;3.6,4 0,1.6;1.3,2.4 3.8,0"},
        {'l', "0,6 0,0"},
        {'m', "0,4 0,0;0,3 1,4 1.5,4 2.5,3 2.5,0;2.5,3 3.5,4 4,4 5,3 5,0"},
        {'n', "0,4 0,0;0,3 1,4 3,4 4,3 4,0"},
        {'o', "1,0 0,1 0,3 1,4 3,4 4,3 4,1 3,0 1,0"},
        {'p', "0,4 0,-2;0,4 3,4 4,3 4,1 3,0 0,0"},
        {'q', "4,4 4,-2;4,4 1,4 0,3 0,1 1,0 4,0"},
        {'r', "0,4 0,0;0,3 1,4 3.2,4"},
        {'s', "4,4 1,4 0,3 1,2 3,2 4,1 3,0 0,0"},
        {'t', "1,6 1,1 2,0 3,0;0,4 3,4"},
        {'u', "0,4 0,1 1,0 3,0 4,1;4,4 4,0"},
        {'v', "0,4 2,0 4,4"},
        {'w', "0,4 1.2,0 2.5,3 3.8,0 5,4"},
        {'x', "0,0 4,4;0,4 4,0"},
        {'y', "0,4 2,0;4,4 1,-2"},
        {'z', "0,4 4,4 0,0 4,0"},
    };
    return sources;
}

// Width starts at 0, so glyphs should begin at x = 0. Points left of that would fall outside the
// box that DrawGlyph clips to.
Glyph ParseGlyph(const std::string& source) {
    Glyph glyph;
    const size_t bar = source.find('|');
    // Without a bar, find returns npos, and substr then takes the whole source as strokes.
    std::stringstream strokes(source.substr(0, bar));
    std::string stroke;
    while (std::getline(strokes, stroke, ';')) {
        std::stringstream points(stroke);
        std::string point;
        std::vector<Vec2> line;
        while (points >> point) {
            const size_t comma = point.find(',');
            const Vec2 p = {std::strtof(point.substr(0, comma).c_str(), nullptr),
                            std::strtof(point.substr(comma + 1).c_str(), nullptr)};
            glyph.width = std::max(glyph.width, p.x);
            line.push_back(p);
        }
        glyph.strokes.push_back(line);
    }
    // The first letter gives the direction and the rest the position, so "v1.45" becomes a
    // vertical cut at x = 1.45.
    if (bar != std::string::npos) {
        std::stringstream cuts(source.substr(bar + 1));
        std::string cut;
        while (cuts >> cut) glyph.cuts.push_back({cut[0] == 'v', std::strtof(cut.c_str() + 1, nullptr)});
    }
    return glyph;
}

// The table is parsed once, on the first call. Returned pointers stay valid for the rest of the
// program because the map is never changed afterwards.
const Glyph* FindGlyph(char c) {
    static const std::map<char, Glyph> glyphs = [] {
        std::map<char, Glyph> parsed;
        for (const auto& [character, source] : GlyphSources()) parsed.emplace(character, ParseGlyph(source));
        return parsed;
    }();
    auto found = glyphs.find(c);
    // The exact character is tried first, so lower-case letters get their own shapes. The cast
    // matters because toupper is undefined for negative char values.
    if (found == glyphs.end()) found = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return found == glyphs.end() ? nullptr : &found->second;
}

// In grid units. Ink reaches one stroke weight past the outermost points on both sides, hence
// twice the weight. With weight 0.4 and tracking 0.5, an 'A' of width 4 advances by 5.3.
float Advance(char c, const TextStyle& style) {
    const Glyph* glyph = FindGlyph(c);
    if (!glyph) return kSpaceUnits + style.tracking;
    return glyph->width + 2.0f * style.weight + style.tracking;
}

float InkUnits(const std::string& text, const TextStyle& style) {
    float units = 0;
    for (char c : text) units += Advance(c, style);
    // Tracking belongs between letters, so the share after the last one is taken off again. Empty
    // text has none to remove and must return 0, not a negative width.
    return text.empty() ? 0.0f : units - style.tracking;
}

// A stroke is drawn as butt-ended segments (extended by the half-width only at the stroke's free ends) plus a
// mitred wedge at every inner vertex, so corners stay sharp at any angle.
struct Piece {
    Vec2 a, b;
    // How far the piece runs past each end, in pixels. Free ends get the half-width, while ends at
    // a joint get only a small overlap because the wedge fills the corner.
    float extendA, extendB;
};

float PieceDistance(Vec2 p, const Piece& piece, float halfWidth) {
    const float dx = piece.b.x - piece.a.x, dy = piece.b.y - piece.a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A dot is a stroke whose two points coincide. Giving it the x direction turns it into a
    // square as wide as the stroke instead of dividing by zero.
    const float ux = length > 0 ? dx / length : 1.0f, uy = length > 0 ? dy / length : 0.0f;
    // The point is measured along and across the segment, which makes the piece a plain rectangle
    // in those coordinates.
    const float along = (p.x - piece.a.x) * ux + (p.y - piece.a.y) * uy;
    const float across = -(p.x - piece.a.x) * uy + (p.y - piece.a.y) * ux;
    const float beyondEnds = std::max(-along - piece.extendA, along - length - piece.extendB);
    return std::max(beyondEnds, std::fabs(across) - halfWidth);
}

// The wedge that fills the outer side of a joint between segments a->v and v->b.
std::vector<Vec2> MitreWedge(Vec2 a, Vec2 v, Vec2 b, float halfWidth) {
    // Needs a non-zero vector, so neighbouring points must differ in any stroke with a corner.
    // Dots have only two points and never get here.
    auto unit = [](float x, float y) {
        const float l = std::sqrt(x * x + y * y);
        return Vec2{x / l, y / l};
    };
    const Vec2 d1 = unit(v.x - a.x, v.y - a.y), d2 = unit(b.x - v.x, b.y - v.y);
    // The sign of this cross product tells which way the path bends. Near zero the segments are
    // parallel and there is no corner to fill.
    const float turn = d1.x * d2.y - d1.y * d2.x;
    if (std::fabs(turn) < 1e-4f) return {};
    // Outer side: normals pointing away from the turn.
    const float side = turn > 0 ? 1.0f : -1.0f;
    const Vec2 n1 = {d1.y * side, -d1.x * side}, n2 = {d2.y * side, -d2.x * side};
    const Vec2 mid = unit(n1.x + n2.x, n1.y + n2.y);
    const float cosHalf = mid.x * n1.x + mid.y * n1.y;
    // The tip lies where the two outer edges meet. A right-angle turn gives 0.707 and a reach of
    // 1.41 half-widths. The floor of 0.35 stops very sharp corners from growing spikes longer than
    // about 2.9 half-widths.
    const float reach = halfWidth / std::max(cosHalf, 0.35f);
    // The corners run one way round for left turns and the other for right turns, which
    // ConvexPolygonDistance accepts.
    return {{v.x, v.y},
            {v.x + n1.x * halfWidth, v.y + n1.y * halfWidth},
            {v.x + mid.x * reach, v.y + mid.y * reach},
            {v.x + n2.x * halfWidth, v.y + n2.y * halfWidth}};
}

// Inner segment ends overlap by a pixel so that no half-covered seam shows where two butt ends meet.
constexpr float kJointOverlap = 1.0f;

// How far below the baseline a glyph may reach, in grid units.
float Descent(char c, float weight) {
    // The glyph box is cut off at this depth. A new glyph that reaches below the baseline needs an
    // entry here, or its lower part disappears.
    switch (c) {
        case 'g':
        case 'j':
        case 'p':
        case 'q':
        case 'y': return 2.0f + weight;
        case 'Q':
        case ',':
        case '_': return 1.6f;
        default: return weight;
    }
}

// Pieces and wedges are joined into one distance per pixel before coverage is worked out, so
// overlapping parts of a letter do not darken each other.
void DrawGlyph(Mask& mask, char character, const Glyph& glyph, float originX, float baselineY, float scale,
               const TextStyle& style) {
    const float halfWidth = style.weight * scale;
    // The grid has y upwards and the mask downwards, hence the minus sign. The shift by one weight
    // puts the left edge of the ink at originX instead of the centre line.
    auto toPixels = [&](Vec2 p) { return Vec2{originX + (p.x + style.weight) * scale, baselineY - p.y * scale}; };
    std::vector<Piece> pieces;
    std::vector<std::vector<Vec2>> wedges;
    for (const auto& stroke : glyph.strokes) {
        // A stroke of two points has two free ends and no wedge. Longer strokes get one wedge for
        // each inner point that really bends.
        for (size_t i = 0; i + 1 < stroke.size(); ++i)
            pieces.push_back({toPixels(stroke[i]), toPixels(stroke[i + 1]), i == 0 ? halfWidth : kJointOverlap,
                              i + 2 == stroke.size() ? halfWidth : kJointOverlap});
        for (size_t i = 1; i + 1 < stroke.size(); ++i) {
            std::vector<Vec2> wedge =
                MitreWedge(toPixels(stroke[i - 1]), toPixels(stroke[i]), toPixels(stroke[i + 1]), halfWidth);
            if (!wedge.empty()) wedges.push_back(std::move(wedge));
        }
    }
    // Slanted free ends are squared off by the glyph's box, so diagonals do not poke past the cap or base line.
    const float left = originX, right = originX + (glyph.width + 2 * style.weight) * scale;
    const float top = baselineY - (kCapUnits + style.weight) * scale;
    const float bottom = baselineY + Descent(character, style.weight) * scale;
    const int x0 = static_cast<int>(std::floor(left - 1)), x1 = static_cast<int>(std::ceil(right + 1));
    const int y0 = static_cast<int>(std::floor(top - 1)), y1 = static_cast<int>(std::ceil(bottom + 1));
    // The box is limited to the mask, so text that runs over an edge is clipped and never written
    // outside.
    for (int y = std::max(0, y0); y <= std::min(mask.Height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(mask.Width() - 1, x1); ++x) {
            const Vec2 p = {x + 0.5f, y + 0.5f};
            float distance = 1e9f;
            for (const Piece& piece : pieces) distance = std::min(distance, PieceDistance(p, piece, halfWidth));
            for (const auto& wedge : wedges) distance = std::min(distance, ConvexPolygonDistance(p, wedge));
            // Taking the maximum intersects the strokes with the glyph box, because a pixel must
            // be inside both.
            distance = std::max({distance, left - p.x, p.x - right, top - p.y, p.y - bottom});
            // The edge is blended over one pixel: full cover at half a pixel inside, 0.5 on the
            // outline and none at half a pixel outside.
            float coverage = std::min(1.0f, std::max(0.0f, 0.5f - distance));
            if (coverage <= 0) continue;
            if (style.stencil)
                for (const Cut& cut : glyph.cuts) {
                    // Goes through the same conversion as the strokes, so a cut keeps its place in
                    // the letter at every size and weight.
                    const float at = cut.vertical ? toPixels({cut.at, 0}).x : toPixels({0, cut.at}).y;
                    const float fromCut = std::fabs((cut.vertical ? p.x : p.y) - at);
                    // Clears the middle of the gap and blends its edges over one pixel. At scale
                    // 10 the half-width is 2 pixels: nothing is left up to 1.5 pixels from the
                    // centre, and ink is back in full from 2.5.
                    coverage *= 1.0f - std::min(1.0f, std::max(0.0f, kCutHalfWidth * scale + 0.5f - fromCut));
                }
            mask.Unite(x, y, coverage);
        }
}

}  // namespace

float MeasureText(const std::string& text, const TextStyle& style) {
    return InkUnits(text, style) * style.capHeight / kCapUnits;
}

// The style is a copy, so shrinking it leaves the caller's unchanged. The return value is the cap
// height really used, which lets other lines be matched to it.
float DrawText(Mask& mask, const std::string& text, float centreX, float centreY, TextStyle style, float maxWidth) {
    const float width = MeasureText(text, style);
    // Weight and tracking are in grid units too, so width is proportional to cap height and one
    // step is enough. Text 300 wide with a limit of 200 goes from 60 to 40.
    if (width > maxWidth) style.capHeight *= maxWidth / width;
    const float scale = style.capHeight / kCapUnits;
    // Measured again because the cap height may just have shrunk.
    float x = centreX - MeasureText(text, style) / 2.0f;
    // Centres the capitals vertically. With y pointing down, the baseline lies half a cap height
    // below the centre, and descenders hang lower still.
    const float baseline = centreY + style.capHeight / 2.0f;
    for (char c : text) {
        if (const Glyph* glyph = FindGlyph(c)) DrawGlyph(mask, c, *glyph, x, baseline, scale, style);
        // Also runs for characters without a glyph, which leave a blank of the same width that
        // MeasureText counted.
        x += Advance(c, style) * scale;
    }
    return style.capHeight;
}

}  // namespace mediagen
