// Effect images. Every sheet cell keeps a clear margin of at least 4 px and every sprite a clear 2 px border, so
// linear filtering with mip-maps never bleeds one frame into the next or wraps an edge onto the other side.
#include "EffectImages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "contentkit/Noise.h"
#include "Shapes.h"

namespace mediagen {
namespace {

using contentkit::kPi;
// PaintCell hands its painters offsets of -63.5 to 63.5 from the cell centre, so the radii in
// ExplosionTexel and DamageSmokeTexel are plain pixels and need retuning if this size changes.
constexpr int kCell = 128;

// Fire colour from cold (0: deep red) to hot (1: white).
Rgba FireRamp(float heat) {
    const Rgba stops[] = {{0.35f, 0.05f, 0.02f, 1},
                          {0.85f, 0.25f, 0.04f, 1},
                          {1.0f, 0.55f, 0.10f, 1},
                          {1.0f, 0.85f, 0.35f, 1},
                          {1.0f, 1.0f, 0.90f, 1}};
    // Five stops make four segments: heat 0.6 gives t = 2.4, which is 40% of the way from stop 2
    // to stop 3.
    const float t = Clamp01(heat) * 4.0f;
    // The cap at 3 keeps stops[i + 1] inside the table at heat 1, where t is 4 and the mix lands
    // fully on the last stop.
    const int i = std::min(3, static_cast<int>(t));
    return Mix(stops[i], stops[i + 1], t - static_cast<float>(i));
}

// A cluster of overlapping round puffs, the big ones behind: cauliflower smoke and fireballs. Offsets and radii are
// fractions of the cluster radius.
struct Puff {
    float dx, dy, radius;
};

// Puts one large puff in the middle and count - 1 smaller ones in a ring around it. The sheet
// makers call it once and reuse the list for each frame, so the same puffs grow and spread instead
// of jumping about.
std::vector<Puff> MakePuffs(uint32_t seed, int count) {
    contentkit::HashSequence random(seed);
    std::vector<Puff> puffs = {{0, 0, 0.56f}};
    for (int i = 1; i < count; ++i) {
        // The jitter stays within 0.3 of a slot, so neighbours keep at least 0.4 of a slot between
        // them. With count 11 a slot is 36 degrees and the jitter at most 10.8.
        const float angle =
            (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) * 2 * kPi / static_cast<float>(count - 1);
        // The farthest centre (0.44) plus the largest ring radius (0.5) is 0.94, so before the
        // edge noise no puff leaves the cluster radius.
        const float distance = random.Range(0.25f, 0.44f);
        puffs.push_back({std::cos(angle) * distance, std::sin(angle) * distance, random.Range(0.3f, 0.5f)});
    }
    // ClusterDensity lays later puffs over earlier ones, so the big ones must come first to end up
    // behind. The stable sort keeps equal radii in their creation order.
    std::stable_sort(puffs.begin(), puffs.end(), [](const Puff& a, const Puff& b) { return a.radius > b.radius; });
    return puffs;
}

// The texel painters turn light into a grey level and coverage into alpha.
struct Density {
    float coverage = 0;  // 0..1
    float light = 0;     // 0 (shadowed) .. 1 (lit from the upper left)
};

// The noise perturbs each puff's edge; the puffs spread out from the centre as spread goes from 0 to 1.
Density ClusterDensity(const std::vector<Puff>& puffs, float x, float y, float radius, float spread, uint32_t seed,
                       float drift) {
    Density result;
    // One noise sample serves all puffs at this point. Subtracting 0.5 lets it push edges out as
    // well as in, and drift slides the sampling position so the billows change between frames.
    const float detail = contentkit::FractalNoise(seed, x / 10.0f + drift, y / 10.0f - drift * 0.6f, 4) - 0.5f;
    for (const Puff& puff : puffs) {
        const float r = puff.radius * radius;
        const float ox = (x - puff.dx * radius * spread) / r, oy = (y - puff.dy * radius * spread) / r;
        // Distance from the puff's centre in puff radii, shifted by the noise: a detail of -0.2
        // takes off 0.09, so the solid part reaches 0.81 of the radius instead of 0.72.
        const float d = std::sqrt(ox * ox + oy * oy) + detail * 0.45f;
        const float c = 1.0f - SmoothStep(0.72f, 1.0f, d);
        if (c <= 0) continue;
        // Height of a unit sphere over this point. Noise can keep a puff visible beyond its own
        // circle, where the root's argument would be negative without the max.
        const float z = std::sqrt(std::max(0.0f, 1.0f - ox * ox - oy * oy));
        // With y pointing down, negative ox and oy face the light. Ignoring noise, ox = oy = -0.5
        // gives about 0.99, the middle 0.7, and ox = oy = 0.5 gives 0.
        const float light = Clamp01(-ox * 0.45f - oy * 0.55f + z * 0.7f + detail * 0.6f);
        // The puff in front replaces the light behind it in proportion to its own coverage.
        result.light = result.light * (1.0f - c) + light * c;
        // Coverage builds up without passing 1: two layers of 0.5 give 0.75.
        result.coverage = result.coverage + c * (1.0f - result.coverage);
    }
    return result;
}

// Calls painter once per texel of the cell and overwrites what was there. Column and row must lie
// inside the sheet, because Image::At does no bounds check.
template <typename CellPainter>
void PaintCell(Image& sheet, int column, int row, CellPainter painter) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // The half texel samples at texel centres, which makes the cell symmetric about its
            // middle.
            const float cx = static_cast<float>(x) + 0.5f - kCell / 2.0f;
            const float cy = static_cast<float>(y) + 0.5f - kCell / 2.0f;
            sheet.At(column * kCell + x, row * kCell + y) = painter(cx, cy);
        }
}

// The fireball reaches its full size within about 14 frames, burns out into smoke by frame 35 and the smoke thins
// to nothing by frame 63. Its extent stays under 58 px from the cell centre.
Rgba ExplosionTexel(const std::vector<Puff>& puffs, int frame, float x, float y) {
    const float t = static_cast<float>(frame) / 63.0f;
    // Ease-out growth: frame 7 has already reached 0.75, and the curve is flat from frame 14,
    // where t * 4.5 passes 1. The inner min stops it from shrinking again afterwards.
    const float grow = 1.0f - std::pow(1.0f - std::min(1.0f, t * 4.5f), 2.0f);
    // Runs from about 22.7 px at frame 0 to 54 px at full size.
    const float radius = 54.0f * (0.42f + 0.58f * grow);
    const float drift = t * 3.0f;
    const float rise = t * 4.0f;
    // Adding rise to y moves the cluster up, by 4 px at the last frame, while the growing spread
    // pulls the puffs apart.
    const Density density = ClusterDensity(puffs, x, y + rise, radius, 0.5f + 0.5f * grow, 911U, drift);
    if (density.coverage <= 0) return {};
    const float r = std::sqrt(x * x + (y + rise) * (y + rise)) / radius;
    // Stays at 1 up to frame 6, then falls in a straight line to 0 at frame 36.
    const float burn = Clamp01(1.2f - t * 2.1f);
    const float flicker = contentkit::FractalNoise(313U, x / 8.0f - drift * 2.0f, y / 8.0f + drift, 3);
    // Hottest in the middle: at full burn and without flicker the centre clamps to 1 and the rim
    // gets 0.15. Flicker is scaled by burn too, so no sparks remain once the fire is out.
    const float heat = Clamp01(burn * (1.25f - r * 1.1f) + (flicker - 0.5f) * 0.8f * burn);
    const float grey = 0.08f + 0.32f * density.light * (0.5f + 0.5f * t) + 0.1f * t;
    const Rgba smoke = {grey, grey * 0.93f, grey * 0.86f, 1};
    // Below heat 0.08 a texel is pure smoke and from 0.5 pure fire, so the ramp's darkest reds
    // only show mixed with smoke.
    const float fireAmount = SmoothStep(0.08f, 0.5f, heat);
    Rgba colour = Mix(smoke, FireRamp(heat), fireAmount);
    // Holds at 1 through frame 31 and reaches 0 at frame 63, so the animation ends on an empty
    // cell.
    const float fade = 1.0f - SmoothStep(0.5f, 1.0f, t);
    colour.a = density.coverage * fade;
    return colour;
}

// Damage smoke: dense black with embers at frame 0, a thin grey wisp by frame 35.
Rgba DamageSmokeTexel(const std::vector<Puff>& puffs, int frame, float x, float y) {
    const float s = static_cast<float>(frame) / 35.0f;
    // The square root makes the cloud swell fast at first: 40 px at frame 0, about 48 px by frame
    // 9, 56 px at frame 35.
    const float radius = 40.0f + 16.0f * std::sqrt(s);
    const float drift = s * 2.5f;
    const Density density = ClusterDensity(puffs, x, y, radius, 0.7f + 0.3f * s, 4242U, drift);
    if (density.coverage <= 0) return {};
    const float grey = 0.03f + 0.45f * s + (0.06f + 0.2f * s) * density.light;
    Rgba colour = {grey, grey * 0.97f, grey * 0.94f, 1};
    const float emberChance = contentkit::FractalNoise(555U, x / 4.0f + 11.0f, y / 4.0f - drift * 2.0f, 2);
    // Three factors must all be above zero for an ember: a noise peak, an early frame (the time
    // factor is 0 from frame 12 on) and a place within 0.7 of the cloud radius.
    const float ember = SmoothStep(0.66f, 0.8f, emberChance) * Clamp01(1.0f - s * 3.0f) *
        (1.0f - SmoothStep(0.1f, 0.7f, std::sqrt(x * x + y * y) / radius));
    // Ember strength sets both the fire colour and its share, so 0 leaves the smoke untouched.
    colour = Mix(colour, FireRamp(0.55f + ember * 0.4f), ember);
    // The last frame keeps 15% of its coverage rather than vanishing.
    colour.a = density.coverage * (1.0f - 0.85f * s);
    return colour;
}

float Distance(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Image MakeExplosionSheet() {
    Image sheet(8 * kCell, 8 * kCell);
    const std::vector<Puff> puffs = MakePuffs(1234U, 11);
    for (int frame = 0; frame < 64; ++frame)
        PaintCell(sheet, frame % 8, frame / 8, [&](float x, float y) { return ExplosionTexel(puffs, frame, x, y); });
    return sheet;
}

// Column and row must stay a matching pair with what the game reads. A row holds six consecutive
// frames, whose numbers differ modulo 8, so no two frames share a cell: frame 6 goes to column 6,
// row 1, frame 8 to column 0, row 1, and frame 35 to column 3, row 5.
int DamageSmokeColumn(int frame) { return frame % 8; }
int DamageSmokeRow(int frame) { return frame / 6; }

Image MakeDamageSmokeSheet() {
    Image sheet(8 * kCell, 6 * kCell);
    const std::vector<Puff> puffs = MakePuffs(777U, 9);
    // 36 frames fill 36 of the 48 cells; the rest keep the transparent black that a new Image
    // starts with.
    for (int frame = 0; frame < 36; ++frame)
        PaintCell(sheet, DamageSmokeColumn(frame), DamageSmokeRow(frame),
                  [&](float x, float y) { return DamageSmokeTexel(puffs, frame, x, y); });
    return sheet;
}

Image MakeSmokePuff() {
    Image image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Scaled so that 1 falls at 61 px, which leaves the outer three texels on each side
            // clear.
            const float r = Distance(x + 0.5f - 64.0f, y + 0.5f - 64.0f) / 61.0f;
            // The test has to come first: beyond the circle the base is negative, and pow with a
            // fractional exponent would return NaN.
            const float soft = r >= 1.0f ? 0.0f : std::pow(1.0f - r * r, 2.2f);
            const float grain = 0.88f + 0.12f * contentkit::FractalNoise(21U, x / 16.0f, y / 16.0f, 3);
            image.At(x, y) = {1, 1, 1, Clamp01(soft * grain)};
        }
    return image;
}

Image MakeBurningHole() {
    Image image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float cx = x + 0.5f - 64.0f, cy = y + 0.5f - 64.0f;
            const float angle = std::atan2(cy, cx);
            // The noise is sampled along a circle rather than by angle, since atan2 jumps from pi
            // to -pi and would leave a visible seam on the left side.
            const float jag =
                contentkit::FractalNoise(61U, std::cos(angle) * 3.0f + 5.0f, std::sin(angle) * 3.0f + 5.0f, 3);
            const float r = Distance(cx, cy);
            // Hole and scorch share one jag, so they bulge in the same directions. At jag 0.5 the
            // hole ends at 14.5 px and the scorch at 48 px.
            const float holeEdge = 11.0f + 7.0f * jag;
            const float scorchEdge = 40.0f + 16.0f * jag;
            const float soot = contentkit::FractalNoise(62U, cx / 7.0f, cy / 7.0f, 4);
            Rgba colour;
            if (r < holeEdge) {
                colour = {0.02f, 0.015f, 0.01f, 1};
            } else {
                const float t = (r - holeEdge) / (scorchEdge - holeEdge);
                const Rgba glow = {0.55f, 0.18f, 0.04f, 1}, burnt = {0.12f, 0.08f, 0.05f, 1};
                // The glowing rim turns to burnt brown within the first quarter of the scorch,
                // which is about 23 px from the centre at jag 0.5.
                colour = Mix(glow, burnt, SmoothStep(0.0f, 0.25f, t));
                colour.r *= 0.7f + 0.6f * soot;
                colour.g *= 0.7f + 0.6f * soot;
                colour.a = Clamp01((1.0f - SmoothStep(0.35f, 1.0f, t)) * (0.75f + 0.4f * soot));
            }
            if (r > 61.0f) colour.a = 0;
            image.At(x, y) = colour;
        }
    return image;
}

Image MakeCrackedGlass() {
    constexpr int kSize = 256;
    constexpr float kCentre = kSize / 2.0f;
    // Cracks are gathered as coverage first. Unite keeps the larger value, so joints and crossings
    // do not come out brighter than the lines themselves.
    Mask cracks(kSize, kSize);
    contentkit::HashSequence random(8088U);
    // Width acts as a half-width: 1.1 gives full strength up to 0.6 px from the segment and
    // nothing past 1.6 px. Only the segment's bounding box, clipped to the mask, is visited.
    auto drawCrack = [&cracks](float ax, float ay, float bx, float by, float width, float strength) {
        const int x0 = std::max(0, static_cast<int>(std::min(ax, bx) - width - 2));
        const int x1 = std::min(kSize - 1, static_cast<int>(std::max(ax, bx) + width + 2));
        const int y0 = std::max(0, static_cast<int>(std::min(ay, by) - width - 2));
        const int y1 = std::min(kSize - 1, static_cast<int>(std::max(ay, by) + width + 2));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = SegmentDistance({x + 0.5f, y + 0.5f}, {ax, ay}, {bx, by});
                cracks.Unite(x, y, Clamp01(width + 0.5f - d) * strength);
            }
    };
    constexpr int kRays = 13;
    float ringRadius[kRays][3];
    float rayAngle[kRays];
    // This loop must finish before the ring cracks are drawn, because each of those also needs the
    // angle and radii of the next ray.
    for (int i = 0; i < kRays; ++i) {
        rayAngle[i] = (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) * 2.0f * kPi / kRays;
        const float length = random.Range(80.0f, 120.0f);
        float x = kCentre, y = kCentre, angle = rayAngle[i];
        const int steps = 9;
        for (int s = 0; s < steps; ++s) {
            // The bends add up, so the ray wanders, while rayAngle keeps its starting direction
            // for placing the rings.
            angle += random.Range(-0.18f, 0.18f);
            const float step = length / steps;
            const float nx = x + std::cos(angle) * step, ny = y + std::sin(angle) * step;
            // Drops from 1 on the first step to about 0.38 on the ninth, thinning and dimming the
            // crack together.
            const float fade = 1.0f - static_cast<float>(s) / steps * 0.7f;
            drawCrack(x, y, nx, ny, 1.1f * fade, fade);
            x = nx;
            y = ny;
        }
        // Nominal radii are 22, 50 and 78 px. With 15% either way the ranges do not overlap, so
        // the rings keep their order on each ray.
        for (int k = 0; k < 3; ++k) ringRadius[i][k] = (22.0f + 28.0f * k) * random.Range(0.85f, 1.15f);
    }
    // Concentric cracks between neighbouring rays.
    for (int i = 0; i < kRays; ++i)
        for (int k = 0; k < 3; ++k) {
            if (random.Next() < 0.3f) continue;
            // The modulo joins the last ray to the first and closes the ring.
            const int j = (i + 1) % kRays;
            const float a0 = rayAngle[i], a1 = rayAngle[j] + (j == 0 ? 2.0f * kPi : 0.0f);
            const float r0 = ringRadius[i][k], r1 = ringRadius[j][k];
            drawCrack(kCentre + std::cos(a0) * r0, kCentre + std::sin(a0) * r0, kCentre + std::cos(a1) * r1,
                      kCentre + std::sin(a1) * r1, 0.8f, 0.85f - 0.15f * k);
        }
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float r = Distance(x + 0.5f - kCentre, y + 0.5f - kCentre);
            // A dark impact with a frosted rim, then the light cracks.
            const float impact = 1.0f - SmoothStep(7.0f, 12.0f, r);
            const float frost = (1.0f - SmoothStep(12.0f, 26.0f, r)) * (1.0f - impact);
            Rgba colour = {0.9f, 0.95f, 1.0f, 0.0f};
            colour.a = std::max(cracks.At(x, y) * 0.9f, frost * 0.55f);
            // Mix blends alpha as well, so the impact is nearly opaque at 0.95 even where no crack
            // or frost lies.
            colour = Mix(colour, {0.05f, 0.05f, 0.06f, 0.95f}, impact);
            if (r > 124.0f) colour.a = 0;
            image.At(x, y) = colour;
        }
    return image;
}

Image MakeTankMuzzleFlash() {
    constexpr int kSize = 256;
    Image image(kSize, kSize);
    contentkit::HashSequence random(5150U);
    constexpr int kRays = 11;
    float rayAngle[kRays], rayLength[kRays];
    for (int i = 0; i < kRays; ++i) {
        rayAngle[i] = (static_cast<float>(i) + random.Range(-0.25f, 0.25f)) * 2.0f * kPi / kRays;
        rayLength[i] = random.Range(0.6f, 1.0f);
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // One unit is 124 px, which places r = 1 four pixels inside the image edge.
            const float cx = (x + 0.5f - 128.0f) / 124.0f, cy = (y + 0.5f - 128.0f) / 124.0f;
            const float r = Distance(cx, cy);
            const float angle = std::atan2(cy, cx);
            float rays = 0;
            for (int i = 0; i < kRays; ++i) {
                float d = std::fabs(angle - rayAngle[i]);
                // Takes the short way round. Ray angles run up to nearly 2 pi but atan2 gives -pi
                // to pi, so d can exceed a full turn and this turns negative; only its square is
                // used below.
                d = std::min(d, 2.0f * kPi - d);
                // Width in radians narrows from 0.12 at the centre to 0.02 at the tip, where the
                // length factor also brings the ray to zero.
                const float width = 0.10f * (1.0f - r / rayLength[i]) + 0.02f;
                rays = std::max(rays, std::exp(-d * d / (width * width)) * Clamp01(1.0f - r / rayLength[i]));
            }
            const float core = std::exp(-r * r / 0.03f);
            const float glow = std::exp(-r * r / 0.12f) * 0.6f;
            float intensity = Clamp01(core + glow + rays * 0.9f);
            // The exponentials never quite reach zero, so this forces a clear edge at r = 1.
            intensity *= 1.0f - SmoothStep(0.9f, 1.0f, r);
            Rgba colour = FireRamp(0.45f + 0.55f * Clamp01(core + rays * 0.3f));
            colour.a = intensity;
            image.At(x, y) = colour;
        }
    return image;
}

Image MakePlainWhite() {
    Image image(8, 8);
    // All texels are equal, so stretching or wrapping cannot reveal an edge and no clear border is
    // needed.
    image.Fill({1, 1, 1, 1});
    return image;
}

Image MakeGlowLine() {
    Image image(256, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x) {
            const float dy = std::fabs(y + 0.5f - 16.0f);
            // The four middle rows are fully bright. The falloff still leaves about 0.01 at row 2,
            // just inside the border that is cut to zero.
            const float across = dy <= 2.0f ? 1.0f : std::exp(-(dy - 2.0f) * (dy - 2.0f) / 30.0f);
            const bool border = y < 2 || y > 29 || x < 2 || x > 253;
            // Both ends ramp up over 40 px, so the line has no hard ends when stretched.
            const float along = SmoothStep(2.0f, 42.0f, x + 0.5f) * SmoothStep(2.0f, 42.0f, 256.0f - x - 0.5f);
            const float a = border ? 0.0f : across * along;
            image.At(x, y) = {1, 1, 1, a};
        }
    return image;
}

Image MakeSnowNoise() {
    constexpr int kSize = 1024;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // 2x2 grains, mostly mid greys with salt and pepper extremes.
            const float u = contentkit::HashUnit(1357U, x / 2, y / 2);
            // Integer halves give each 2x2 block one hash. The separate seed keeps the grey level
            // independent of the draw that picks the extremes.
            float grey = 0.25f + 0.5f * contentkit::HashUnit(2468U, x / 2, y / 2);
            if (u < 0.12f) grey = 0.03f;
            if (u > 0.88f) grey = 0.97f;
            image.At(x, y) = {grey, grey, grey, 1};
        }
    return image;
}

}  // namespace mediagen
