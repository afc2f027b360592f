/*
 * Computes vehicle and projectile textures texel by texel from noise, stripes and distance
 * falloffs. The opaque surfaces choose a colour from tiled noise or from position along u or v,
 * then pass it through Grain last so that flat areas keep some texture. The three effect images
 * use no noise and carry their shape in alpha. Seeds are arguments or constants, so no state
 * passes between the functions.
 */
#include "Textures.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"
#include "TextureTools.h"

namespace meshgen {

Image CamoTexture(int size, uint32_t seed, Color base, Color mid, Color dark) {
    return Image::Generated(size, size, [&](int x, int y) {
        const float a = TiledNoise(seed, x, y, size, 5, 4);
        const float b = TiledNoise(seed + 17, x, y, size, 7, 4);
        Color c = base;
        // The narrow 0.03 threshold bands give blotches almost hard edges. Dark is mixed after
        // mid, so it covers mid where they overlap; separate seeds and cell counts keep the two
        // patterns from coinciding.
        c = Mix(c, mid, SmoothStep(0.54f, 0.57f, a));
        c = Mix(c, dark, SmoothStep(0.58f, 0.61f, b));
        // Panel grain and a little grime keep large flat faces from looking plastic.
        const float grime = TiledNoise(seed + 33, x, y, size, 16, 3);
        c = Scale(c, 0.9f + 0.16f * grime);
        return Grain(c, seed + 51, x, y, 0.06f);
    });
}

Image BurntTexture(int size, uint32_t seed) {
    const Color soot = Rgb(30, 28, 26), rust = Rgb(74, 46, 32), ash = Rgb(84, 80, 74);
    return Image::Generated(size, size, [&](int x, int y) {
        const float a = TiledNoise(seed, x, y, size, 6, 5);
        const float b = TiledNoise(seed + 9, x, y, size, 12, 3);
        Color c = Mix(soot, rust, SmoothStep(0.58f, 0.8f, a));
        // Halving the weight lets the soot or rust beneath show through even the densest ash.
        c = Mix(c, ash, SmoothStep(0.62f, 0.85f, b) * 0.5f);
        return Grain(c, seed + 3, x, y, 0.2f);
    });
}

Image TireTexture(int size) {
    return Image::Generated(size, size, [&](int x, int y) {
        const float u = static_cast<float>(x) / static_cast<float>(size);
        // Only u selects the rings, so they run unbroken along v; at size 256 the left one covers
        // columns 26 to 35.
        float shade = 0.15f + 0.03f * TiledNoise(41, x, y, size, 16, 2);
        // Moulded rings near the edges of the band.
        if (std::fabs(u - 0.12f) < 0.02f || std::fabs(u - 0.88f) < 0.02f) shade += 0.05f;
        return Grain({shade, shade, shade * 0.95f, 1}, 43, x, y, 0.25f);
    });
}

Image TrackTexture(int size) {
    // Size must be at least 16, or link becomes 0 and the modulo below divides by zero; a multiple
    // of 16 keeps the links whole across the seam. At size 256 a link is 16 rows: gap 0 to 1,
    // cleat 6 to 9, guide horn 3 to 12.
    const int link = size / 16;
    return Image::Generated(size, size, [&](int x, int y) {
        const float u = static_cast<float>(x) / static_cast<float>(size);
        const int in_link = y % link;
        float shade = 0.32f;
        if (in_link < 2)
            shade = 0.12f;  // gap between links
        else if (in_link >= link / 2 - 2 && in_link < link / 2 + 2)
            shade = 0.42f;                                                               // cleat
        // Tested after the cleat so that the horn replaces it in the centre.
        if (u > 0.44f && u < 0.56f && in_link >= 3 && in_link < link - 3) shade = 0.5f;  // guide horn
        if (u < 0.04f || u > 0.96f) shade *= 0.7f;
        const float wear = 0.9f + 0.2f * TiledNoise(61, x, y, size, 8, 3);
        return Grain({shade * wear, shade * wear * 0.97f, shade * wear * 0.9f, 1}, 63, x, y, 0.15f);
    });
}

Image BrassTexture(int size) {
    return Image::Generated(size, size, [&](int x, int y) {
        const float v = static_cast<float>(y) / static_cast<float>(size);
        // The sine is remapped to 0..1 as a mix weight, giving nearly three light and dark cycles
        // along v.
        Color c = Mix(Rgb(214, 168, 72), Rgb(150, 104, 40), 0.5f + 0.5f * std::sin(v * 18.0f));
        return Grain(c, 71, x, y, 0.08f);
    });
}

Image ShellTexture(int size) {
    return Image::Generated(size, size, [&](int x, int y) {
        // v runs from the base of the shell (0) to the tip of its nose (1).
        const float v = static_cast<float>(y) / static_cast<float>(size);
        Color c = Rgb(92, 98, 88);
        // The first match wins, so each band needs only the limits that earlier tests leave open;
        // v between the bands keeps the base colour.
        if (v < 0.12f)
            c = Rgb(70, 70, 66);  // base plate
        else if (v < 0.24f)
            c = Rgb(176, 112, 60);  // copper driving band
        else if (v > 0.62f && v < 0.7f)
            c = Rgb(206, 176, 44);  // painted band
        else if (v > 0.92f)
            c = Rgb(60, 60, 56);  // fuze tip
        return Grain(c, 73, x, y, 0.1f);
    });
}

Image SplinterTexture(int size) {
    return Image::Generated(size, size, [&](int x, int y) {
        const float n = TiledNoise(81, x, y, size, 8, 4);
        Color c = Mix(Rgb(40, 40, 42), Rgb(110, 70, 44), SmoothStep(0.55f, 0.7f, n));
        return Grain(c, 83, x, y, 0.2f);
    });
}

Image TireMarksTexture() {
    return Image::Generated(64, 16, [&](int x, int) {
        if (x < 4 || x >= 60) return Color{0.5f, 0.5f, 0.5f, 0};
        // Tread blocks across u: two rows of lugs with a soft groove between them.
        const int cell = (x - 4) % 14;
        // The 56 columns from 4 to 59 hold four 14-column periods, each 10 at full strength and 4
        // at 0.35.
        const float block = cell < 10 ? 1.0f : 0.35f;
        // Descending limits turn the second step into a falling ramp, so both sides fade out.
        const float edge = std::min(SmoothStep(4, 9, static_cast<float>(x)), SmoothStep(59, 54, static_cast<float>(x)));
        return Color{0.5f, 0.5f, 0.5f, (120.0f / 255.0f) * block * edge};
    });
}

Image JeepMuzzleFlashTexture() {
    Image image(256, 128, {0, 0, 0, 0});
    const float cx = 184, cy = 106;
    for (int y = 2; y < 126; ++y) {
        for (int x = 132; x < 236; ++x) {
            const float dx = (static_cast<float>(x) - cx), dy = (static_cast<float>(y) - cy);
            // Squash downward so the flash fits below the core, which sits low in the half.
            const float sy = dy > 0 ? dy * 2.2f : dy;
            const float r = std::sqrt(dx * dx + sy * sy);
            const float angle = std::atan2(sy, dx);
            // The absolute cosine peaks seven times per turn and matches at plus and minus pi, so
            // no seam shows where atan2 wraps. Reach therefore varies from 26.4 to 48.
            const float spikes = 0.55f + 0.45f * std::pow(std::fabs(std::cos(angle * 3.5f)), 6.0f);
            const float reach = 48.0f * spikes;
            float glow = std::clamp(1 - r / reach, 0.0f, 1.0f);
            glow = glow * glow;
            const float core = std::clamp(1 - r / 10.0f, 0.0f, 1.0f);
            // Forces the glow to zero at the limits of the drawn rectangle, so a long spike is not
            // cut off hard.
            const float border =
                std::min({SmoothStep(132, 140, static_cast<float>(x)), SmoothStep(236, 228, static_cast<float>(x)),
                          SmoothStep(2, 8, static_cast<float>(y)), SmoothStep(126, 121, static_cast<float>(y))});
            const float a = std::clamp((glow + core) * border, 0.0f, 1.0f);
            const Color hot = Mix(Rgb(255, 150, 40), Rgb(255, 250, 210), std::clamp(core + glow * 0.5f, 0.0f, 1.0f));
            // Colour is premultiplied by alpha, so it fades to black along with the glow.
            image.At(x, y) = {hot.r * a, hot.g * a, hot.b * a, a};
        }
    }
    return image;
}

Image TracerTexture() {
    return Image::Generated(64, 256, [&](int x, int y) {
        // The half-texel offset centres the profile between columns 31 and 32, making it
        // symmetric.
        const float u = (static_cast<float>(x) + 0.5f) / 64.0f - 0.5f;
        const float v = static_cast<float>(y) / 255.0f;
        const float across = std::exp(-u * u * 40.0f) * SmoothStep(0.5f, 0.44f, std::fabs(u));
        const float core = std::exp(-u * u * 400.0f);
        // Dividing by 255 above makes v exactly 1 in the last row, so alpha ends at 0; at v 0.5
        // the fade is 0.5 * 0.9 = 0.45. Unlike the muzzle flash, the colour is not multiplied by
        // alpha.
        const float a = std::clamp(across * (1 - v) * (1 - v * 0.2f), 0.0f, 1.0f);
        const Color c = Mix(Rgb(255, 220, 140), Rgb(255, 255, 240), core);
        return Color{c.r, c.g, c.b, a};
    });
}

}  // namespace meshgen
