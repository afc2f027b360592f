// UI sprites. Each keeps a clear border of at least 2 texels; lettering comes from the generator's stencil face.
#include "UiImages.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contentkit/Noise.h"
#include "Shapes.h"
#include "StrokeFont.h"

namespace mediagen {
namespace {

using contentkit::kPi;

// Shared colours, channels from 0 to 1 with alpha last. Several are translucent, so what lies
// beneath them still shows and the order of painting counts.
const Rgba kWhite = {1, 1, 1, 1};
const Rgba kOutline = {0.06f, 0.05f, 0.04f, 0.9f};
const Rgba kPlate = {0.07f, 0.08f, 0.09f, 0.72f};
const Rgba kPlateEdge = {0.92f, 0.92f, 0.9f, 0.95f};
const Rgba kGold = {1.0f, 0.78f, 0.28f, 1};
const Rgba kPaleGold = {1.0f, 0.95f, 0.75f, 1};
const Rgba kAlarmRed = {0.95f, 0.12f, 0.08f, 1};
const Rgba kSand = {0.93f, 0.62f, 0.25f, 1};

// Positions and sizes are in pixels, with centreY at the middle of the capitals. There is no x
// because Lettering centres each line on the image.
struct TextLine {
    std::string text;
    float centreY;
    float capHeight;
};

// Draws one line of lettering into its own mask; the line shrinks to fit maxWidth.
Mask Lettering(int width, int height, const TextLine& line, float maxWidth, float weight = 0.62f) {
    Mask mask(width, height);
    TextStyle style;
    style.capHeight = line.capHeight;
    style.weight = weight;
    // The cap height really used is dropped here. If the text had to shrink, gradients and rules
    // placed by the requested height will no longer match the letters, so keep maxWidth generous
    // where they matter.
    DrawText(mask, line.text, width / 2.0f, line.centreY, style, maxWidth);
    return mask;
}

// Vertical gradient between two colours across the lettering's cap band.
auto VerticalGradient(Rgba top, Rgba bottom, float y0, float y1) {
    // Rows are sampled at their pixel centres, and rows outside the band take the nearer end
    // colour. For a band from 11 to 39, row 25 gives 14.5 / 28, about 0.52. y0 and y1 must differ.
    return [=](int, int y) { return Mix(top, bottom, Clamp01((static_cast<float>(y) + 0.5f - y0) / (y1 - y0))); };
}

// Outline (square dilation) under the letters, then the fill.
template <typename Fill>
void PaintOutlinedText(Image& image, const Mask& letters, int outline, const Rgba& outlineColour, Fill fill) {
    // The outline goes down first because it also covers the area under the letters. It reaches
    // `outline` pixels beyond them, so the lettering needs that much room to spare.
    image.Paint(letters.Dilated(outline), outlineColour);
    image.PaintWith(letters, fill);
}

void PaintOutlinedText(Image& image, const Mask& letters, int outline, const Rgba& outlineColour, const Rgba& fill) {
    // A plain colour is wrapped as a constant fill. The lambda is not an Rgba, so this call picks
    // the template above and does not recurse.
    PaintOutlinedText(image, letters, outline, outlineColour, [&](int, int) { return fill; });
}

// A dark translucent plate with a light rim and chamfered corners, inset from the image edge.
void PaintPlate(Image& image, float inset, float rim, const Rgba& plate = kPlate, const Rgba& edge = kPlateEdge) {
    const Vec2 centre = {image.Width() / 2.0f, image.Height() / 2.0f};
    // For a 600 x 200 button with inset 3 and rim 7, the outer half size is 297 x 97 and the inner
    // one 290 x 90, with chamfers of about 34 and 31 pixels.
    const Vec2 half = {image.Width() / 2.0f - inset, image.Height() / 2.0f - inset};
    const float chamfer = std::min(half.x, half.y) * 0.35f;
    Mask outer(image.Width(), image.Height()), inner(image.Width(), image.Height());
    FillShape(outer, [&](float x, float y) { return ChamferBoxDistance({x, y}, centre, half, chamfer); });
    FillShape(inner, [&](float x, float y) {
        return ChamferBoxDistance({x, y}, centre, {half.x - rim, half.y - rim}, chamfer - rim * 0.4f);
    });
    // This lays the edge colour over the whole plate shape, inside included; the loop below then
    // overwrites the inside. Call PaintPlate before drawing anything else, since earlier pixels
    // under the inner shape are lost.
    image.Paint(outer, edge);
    Mask ring = outer;
    ring.Subtract(inner);
    Image filled(image.Width(), image.Height());
    filled.Paint(inner, plate);
    // The plate's inside is replaced rather than blended over the rim colour.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (inner.At(x, y) > 0) {
                Rgba& p = image.At(x, y);
                const float keep = ring.At(x, y);
                // Where the ring has no coverage the plate colour stands alone, at its own alpha.
                // On the antialiased boundary the ring's share mixes the rim back in, so no hard
                // step shows between them.
                p = Mix(filled.At(x, y), WithAlpha(edge, edge.a * outer.At(x, y)), keep);
            }
}

Image Button(int width, int height, const std::string& text) {
    Image image(width, height);
    // Everything scales from the height: 600 x 200 gives a rim of 7, capitals of 84, a text limit
    // of 600 - 56 - 84 = 460 and an outline of 5 pixels. The minimum of 3 keeps the rim visible on
    // low buttons.
    const float rim = std::max(3.0f, height * 0.035f);
    PaintPlate(image, 3, rim);
    const float cap = height * 0.42f;
    const Mask letters = Lettering(width, height, {text, height / 2.0f, cap}, width - 8 * rim - cap);
    PaintOutlinedText(image, letters, static_cast<int>(rim * 0.8f), kOutline, kWhite);
    return image;
}

// Hazard stripes: yellow where (x + y) mod period is under half a period, black elsewhere; antialiased across the
// diagonal stripe edges.
Rgba HazardStripe(float x, float y, float period) {
    const float u = std::fmod(x + y, period);
    const float half = period / 2.0f;
    // Stripe edges lie at 0, half a period and a full period. Since x + y changes by the root of 2
    // per pixel across the stripe, the factor turns the difference into pixels. With period 48, x
    // + y = 24 is on an edge and gives an even mix, while 22 is 1.4 pixels inside and fully
    // yellow. Coordinates must not be negative, as fmod would keep the sign.
    const float toEdge = std::min({u, std::fabs(u - half), period - u}) * 0.70710678f;
    const bool yellow = u < half;
    const float yellowCoverage = yellow ? Clamp01(0.5f + toEdge) : Clamp01(0.5f - toEdge);
    return Mix({0.06f, 0.05f, 0.03f, 1}, {1.0f, 0.82f, 0.08f, 1}, yellowCoverage);
}

void PaintCrosshair(Image& image, const Rgba& colour, float ringHalf) {
    // All positions are fixed for a 64 x 64 image. Ring, ticks and dot gather in one mask, so a
    // single dilation outlines them together and no part's outline darkens another part.
    const Vec2 c = {32, 32};
    Mask mark(64, 64);
    FillShape(mark, [&](float x, float y) { return RingDistance({x, y}, c, 16.0f, ringHalf); });
    const Vec2 ticks[4][2] = {
        {{32, 6.5f}, {32, 12}}, {{32, 52}, {32, 57.5f}}, {{6.5f, 32}, {12, 32}}, {{52, 32}, {57.5f, 32}}};
    for (const auto& tick : ticks)
        FillShape(mark, [&](float x, float y) { return SegmentDistance({x, y}, tick[0], tick[1]) - 1.6f; });
    // A segment with both ends at one point is a disc, here the centre dot of radius 1.8.
    FillShape(mark, [&](float x, float y) { return SegmentDistance({x, y}, c, c) - 1.8f; });
    image.Paint(mark.Dilated(2), kOutline);
    image.Paint(mark, colour);
}

void PaintTyre(Image& image, float cx, float cy, float angle) {
    // A tyre seen from the side: tread blocks round the rim, a hub with three spokes (so each 45-degree turn shows).
    Mask tyre(image.Width(), image.Height());
    FillShape(tyre, [&](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float r = std::sqrt(dx * dx + dy * dy);
        // Measuring from the tyre's own angle makes the tread turn with the spokes. The cosine
        // repeats ten times a turn, a whole number, so the jump in atan2 leaves no seam.
        const float a = std::atan2(dy, dx) - angle;
        const float tread = std::cos(a * 10.0f) > 0.2f ? 1.8f : 0.0f;
        const float outer = r - (24.0f + tread);
        // The larger distance keeps only what is inside the tread and outside radius 17, a ring.
        // The smaller distance used further down joins shapes instead.
        const float wall = std::max(outer, 17.0f - r);
        float hub = r - 8.0f;
        for (int s = 0; s < 3; ++s) {
            const float sa = angle + static_cast<float>(s) * 2.0f * kPi / 3.0f;
            // Spokes run to 17.5, slightly past the wall's inner radius of 17, so they meet the
            // tyre without a gap.
            hub = std::min(
                hub, SegmentDistance({x, y}, {cx, cy}, {cx + std::cos(sa) * 17.5f, cy + std::sin(sa) * 17.5f}) - 2.6f);
        }
        return std::min(wall, hub);
    });
    // The valve sits on the first spoke only. Without it the three spokes would look alike after a
    // third of a turn; with it a full turn can be followed. It is painted last so the grey shows
    // on the white spoke.
    Mask valve(image.Width(), image.Height());
    FillShape(valve, [&](float x, float y) {
        return SegmentDistance({x, y}, {cx + std::cos(angle) * 12.5f, cy + std::sin(angle) * 12.5f},
                               {cx + std::cos(angle) * 12.5f, cy + std::sin(angle) * 12.5f}) -
            2.2f;
    });
    image.Paint(tyre, kWhite);
    image.Paint(valve, {0.55f, 0.55f, 0.55f, 1});
}

}  // namespace

Image MakeReticle() {
    Image image(64, 64);
    PaintCrosshair(image, kWhite, 1.7f);
    return image;
}

Image MakeOverheatReticle() {
    Image image(64, 64);
    Mask heat(64, 64);
    FillShape(heat, [](float x, float y) { return RingDistance({x, y}, {32, 32}, 22.0f, 2.5f); });
    // Soft glow first, then the sharp ring, then the crosshair: its outer ticks cross the heat
    // ring and must stay on top.
    image.Paint(heat.Blurred(3), {1.0f, 0.45f, 0.1f, 0.9f});
    image.Paint(heat, {1.0f, 0.7f, 0.2f, 0.8f});
    PaintCrosshair(image, {1.0f, 0.32f, 0.1f, 1}, 1.9f);
    return image;
}

Image MakeOverheatCaption() {
    Image image(220, 50);
    const Mask letters = Lettering(220, 50, {"OVERHEAT", 25, 28}, 200, 0.7f);
    PaintOutlinedText(image, letters, 3, kOutline,
                      VerticalGradient({1.0f, 0.75f, 0.2f, 1}, {0.95f, 0.2f, 0.06f, 1}, 11, 39));
    return image;
}

Image MakeHitAlert() {
    Image image(1024, 1024);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) {
            const float dx = x + 0.5f - 512.0f, dy = y + 0.5f - 512.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The sign of dy is turned because y grows downwards, and the absolute value makes
            // left and right mirror each other. The crescent spans 0.42 radians, about 24 degrees,
            // to each side.
            const float a = std::fabs(std::atan2(dx, -dy));  // 0 straight up
            const float spread = 0.42f;
            if (a > spread) continue;
            // A crescent: thickest at the top centre, tapering to points at its ends.
            const float thickness = 44.0f * std::sqrt(Clamp01(1.0f - (a / spread) * (a / spread)));
            const float outer = 490.0f, inner = outer - thickness;
            const float inside = std::min(r - inner, outer - r);
            if (inside <= -1.0f) continue;
            // Runs from 0 on the inner edge to 1 on the outer. The minimum of 1 avoids dividing by
            // zero at the tips.
            const float t = Clamp01((r - inner) / std::max(1.0f, thickness));
            Rgba colour = Mix(kWhite, {1.0f, 0.55f, 0.65f, 1}, t);
            // The first factor smooths the edge over one pixel; the second raises the opacity from
            // 0.55 inside to 1 outside, as the colour goes from white to pink.
            colour.a = Clamp01(0.5f + inside) * (0.55f + 0.45f * t);
            image.At(x, y) = colour;
        }
    return image;
}

Image MakeEnemyMarker() {
    Image image(32, 32);
    Mask triangle(32, 32);
    // The point is at the bottom, since y grows downwards. The dilation below still leaves 4
    // pixels free at the sides.
    FillShape(triangle, [](float x, float y) { return ConvexPolygonDistance({x, y}, {{6, 7}, {26, 7}, {16, 25}}); });
    image.Paint(triangle.Dilated(2), kOutline);
    image.PaintWith(triangle, VerticalGradient({1.0f, 0.35f, 0.25f, 1}, {0.85f, 0.05f, 0.03f, 1}, 7, 25));
    return image;
}

Image MakeBackToAreaSign() {
    constexpr int kW = 1100, kH = 300;
    Image image(kW, kH);
    Mask frame(kW, kH), panel(kW, kH);
    FillShape(frame, [](float x, float y) { return ChamferBoxDistance({x, y}, {550, 150}, {544, 144}, 26); });
    FillShape(panel, [](float x, float y) { return ChamferBoxDistance({x, y}, {550, 150}, {516, 116}, 14); });
    Mask stripes = frame;
    // Cutting the panel out leaves a band 28 pixels wide (544 - 516), so no stripes shine through
    // the translucent panel.
    stripes.Subtract(panel);
    image.PaintWith(stripes, [](int x, int y) { return HazardStripe(x + 0.5f, y + 0.5f, 48); });
    image.Paint(panel, {0.05f, 0.04f, 0.03f, 0.82f});
    const Mask first = Lettering(kW, kH, {"RETURN TO", 104, 62}, 960);
    const Mask second = Lettering(kW, kH, {"COMBAT AREA", 196, 62}, 960);
    for (const Mask* line : {&first, &second}) PaintOutlinedText(image, *line, 4, {1.0f, 0.85f, 0.2f, 0.9f}, kAlarmRed);
    return image;
}

Image MakeWarningCaption() {
    constexpr int kW = 1280, kH = 150;
    Image image(kW, kH);
    const Mask title = Lettering(kW, kH, {"WARNING", 54, 74}, 1100, 0.7f);
    PaintOutlinedText(image, title, 5, kOutline,
                      VerticalGradient({1.0f, 0.3f, 0.22f, 1}, {0.8f, 0.02f, 0.02f, 1}, 17, 95));
    const Mask subtitle = Lettering(kW, kH, {"HEAVY ARMOR APPROACHING", 124, 22}, 900, 0.6f);
    PaintOutlinedText(image, subtitle, 3, kOutline, {1.0f, 0.88f, 0.82f, 1});
    Mask rules(kW, kH);
    // The side rules start 24 pixels beyond the subtitle's ink, so text, cap height and weight
    // must equal those of the subtitle above. The measurement knows nothing of the 900 pixel limit
    // and fits only while the subtitle is not shrunk.
    const float half = MeasureText("HEAVY ARMOR APPROACHING", TextStyle{22, 0.6f, 1.1f, true}) / 2.0f + 24.0f;
    FillShape(rules, [half](float x, float y) {
        return std::min(SegmentDistance({x, y}, {640 - half - 260, 124}, {640 - half, 124}),
                        SegmentDistance({x, y}, {640 + half, 124}, {640 + half + 260, 124})) -
            2.0f;
    });
    image.Paint(rules, kAlarmRed);
    return image;
}

Image MakeWarningEdge() {
    constexpr int kW = 512, kH = 64;
    Image image(kW, kH);
    // Only the top and bottom two rows stay clear. Columns run the full width, which holds 512 /
    // 32 = 16 whole stripe periods, so the strip can repeat sideways without a break.
    for (int y = 2; y < kH - 2; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool rim = y < 6 || y >= kH - 6;
            image.At(x, y) = rim ? Rgba{0.05f, 0.04f, 0.03f, 1} : HazardStripe(x + 0.5f, y + 0.5f, 32);
        }
    return image;
}

Image MakeMissionStart() {
    constexpr int kW = 800, kH = 200;
    Image image(kW, kH);
    const Mask letters = Lettering(kW, kH, {"MISSION START", 100, 70}, 740, 0.66f);
    // The glow is widened before it is blurred, so it still shows beyond the outline painted over
    // it.
    image.Paint(letters.Dilated(10).Blurred(6), {1.0f, 0.75f, 0.2f, 0.55f});
    PaintOutlinedText(image, letters, 4, {0.35f, 0.22f, 0.02f, 0.95f}, VerticalGradient(kWhite, kGold, 68, 132));
    Mask bars(kW, kH);
    FillShape(bars, [](float x, float y) {
        return std::min(SegmentDistance({x, y}, {60, 40}, {740, 40}), SegmentDistance({x, y}, {60, 160}, {740, 160})) -
            2.5f;
    });
    image.Paint(bars, kGold);
    return image;
}

Image MakeMissionComplete() {
    constexpr int kW = 1024, kH = 512;
    Image image(kW, kH);
    const Mask first = Lettering(kW, kH, {"MISSION", 168, 120}, 900, 0.66f);
    const Mask second = Lettering(kW, kH, {"COMPLETE", 340, 120}, 960, 0.66f);
    for (const Mask* line : {&first, &second}) {
        image.Paint(line->Dilated(14).Blurred(8), {1.0f, 0.7f, 0.15f, 0.5f});
        // Each line gets the whole gradient, starting at its centre less half the cap height: 168
        // - 60 = 108 and 340 - 60 = 280.
        const float top = line == &first ? 108.0f : 280.0f;
        PaintOutlinedText(image, *line, 6, {0.3f, 0.18f, 0.02f, 0.95f},
                          VerticalGradient(kPaleGold, kGold, top, top + 120));
    }
    return image;
}

Image MakeMissionFailed() {
    constexpr int kW = 1100, kH = 600;
    Image image(kW, kH);
    PaintPlate(image, 3, 10, {0.42f, 0.43f, 0.45f, 0.88f}, {0.75f, 0.76f, 0.78f, 0.95f});
    const Mask first = Lettering(kW, kH, {"MISSION", 200, 130}, 960, 0.66f);
    const Mask second = Lettering(kW, kH, {"FAILED", 400, 130}, 960, 0.66f);
    for (const Mask* line : {&first, &second})
        PaintOutlinedText(image, *line, 6, kOutline,
                          VerticalGradient({1.0f, 0.25f, 0.18f, 1}, {0.7f, 0.02f, 0.02f, 1}, 140, 460));
    return image;
}

Image MakeMissionTitle(int mission) {
    static const char* const kNames[] = {"DUNE RAID", "IRON WAVE", "FUEL DEPOT"};
    constexpr int kW = 800, kH = 160;
    Image image(kW, kH);
    PaintPlate(image, 3, 5);
    const Mask heading = Lettering(kW, kH, {"MISSION " + std::to_string(mission), 42, 26}, 700, 0.6f);
    PaintOutlinedText(image, heading, 3, kOutline, kGold);
    // Missions count from 1, and only 1 to 3 have a name; the index is not checked.
    // MakeStageButton holds the same list, so change both together.
    const Mask name = Lettering(kW, kH, {kNames[mission - 1], 104, 52}, 700, 0.64f);
    PaintOutlinedText(image, name, 4, kOutline, kWhite);
    return image;
}

Image MakeResumeButton() { return Button(600, 200, "RESUME"); }
Image MakeBackToTitleButton() { return Button(600, 200, "BACK TO TITLE"); }

Image MakeBackToTitlePanel() {
    constexpr int kW = 1400, kH = 800;
    Image image(kW, kH);
    PaintPlate(image, 3, 8, {0.06f, 0.07f, 0.08f, 0.85f});
    // The question sits in the upper part; 65-90 % of the height stays free for the Yes and No buttons.
    const Mask letters = Lettering(kW, kH, {"Return to title?", 250, 96}, 1200, 0.64f);
    PaintOutlinedText(image, letters, 5, kOutline, kWhite);
    Mask rule(kW, kH);
    // At 380 of 800 the rule is at 47.5 % of the height, well above the area kept for the buttons,
    // which starts at 520.
    FillShape(rule, [](float x, float y) { return SegmentDistance({x, y}, {200, 380}, {1200, 380}) - 2.5f; });
    image.Paint(rule, {0.9f, 0.9f, 0.88f, 0.6f});
    return image;
}

Image MakeYesNo() {
    Image image(460, 400);
    // Two equal cells, Yes above No, each 200 pixels high. Each plate's inset of 3 leaves 6 clear
    // pixels between them.
    image.Blit(Button(460, 200, "YES"), 0, 0);
    image.Blit(Button(460, 200, "NO"), 0, 200);
    return image;
}

Image MakeLoadingIcon() {
    Image image(512, 64);
    // Each cell turns the tyre 45 degrees further, clockwise on screen. Eight cells make 360
    // degrees, so the last leads back into the first.
    for (int cell = 0; cell < 8; ++cell)
        PaintTyre(image, cell * 64 + 32.0f, 32.0f, static_cast<float>(cell) * kPi / 4.0f);
    return image;
}

Image MakeLoadingCaption() {
    Image image(700, 100);
    const Mask letters = Lettering(700, 100, {"NOW LOADING...", 50, 56}, 670, 0.64f);
    PaintOutlinedText(image, letters, 3, {0.1f, 0.1f, 0.1f, 0.7f}, kWhite);
    return image;
}

Image MakeTitleLogo() {
    constexpr int kW = 1200, kH = 600;
    Image image(kW, kH);
    const Mask letters = Lettering(kW, kH, {"VORDANE", 250, 190}, 1120, 0.72f);
    // Drop shadow, dark outline, then sand-orange letters with a sun-bleached top and a grain of sand.
    Mask shadow(kW, kH);
    const Mask thick = letters.Dilated(12);
    // The shadow is the thickened lettering moved 10 right and 14 down. The loop bounds keep the
    // shifted writes inside the mask.
    for (int y = 0; y + 14 < kH; ++y)
        for (int x = 0; x + 10 < kW; ++x) shadow.At(x + 10, y + 14) = thick.At(x, y);
    image.Paint(shadow.Blurred(8), {0, 0, 0, 0.55f});
    image.Paint(thick, {0.16f, 0.08f, 0.03f, 1});
    image.PaintWith(letters, [](int x, int y) {
        // Covers the capitals from 250 - 95 = 155 to 345. The first blend reaches sand at 0.55,
        // near row 260, and the second starts there, so the two join smoothly.
        const float t = Clamp01((static_cast<float>(y) - 155.0f) / 190.0f);
        Rgba colour = Mix({1.0f, 0.88f, 0.6f, 1}, kSand, SmoothStep(0.0f, 0.55f, t));
        colour = Mix(colour, {0.7f, 0.35f, 0.1f, 1}, SmoothStep(0.55f, 1.0f, t));
        // Halving the coordinates gives each 2 x 2 block one grain value. The seed is fixed, so
        // the pattern repeats from run to run, and one factor for all channels changes brightness
        // but not hue.
        const float grain = 0.9f + 0.1f * contentkit::HashUnit(71U, x / 2, y / 2);
        return Rgba{colour.r * grain, colour.g * grain, colour.b * grain, 1};
    });
    // Subtitle bar under the name.
    Mask bar(kW, kH);
    FillShape(bar, [](float x, float y) { return ChamferBoxDistance({x, y}, {600, 440}, {430, 34}, 20); });
    image.Paint(bar.Dilated(5), {0.16f, 0.08f, 0.03f, 1});
    image.PaintWith(bar, VerticalGradient({0.62f, 0.32f, 0.1f, 1}, {0.42f, 0.2f, 0.06f, 1}, 406, 474));
    const Mask subtitle = Lettering(kW, kH, {"DESERT ARMOR COMBAT", 440, 30}, 800, 0.6f);
    PaintOutlinedText(image, subtitle, 2, {0.2f, 0.1f, 0.03f, 0.9f}, {1.0f, 0.93f, 0.78f, 1});
    return image;
}

Image MakeStartButton() { return Button(800, 160, "START"); }

Image MakeStageButton(int stage) {
    static const char* const kNames[] = {"DUNE RAID", "IRON WAVE", "FUEL DEPOT"};
    // Stage must be 1 to 3, as it picks the name directly. Button limits this text to 516 pixels
    // and shrinks longer names.
    return Button(600, 120, "STAGE " + std::to_string(stage) + "  " + kNames[stage - 1]);
}

}  // namespace mediagen
