// Ground, sky and map-object textures.
#include <algorithm>
#include <cmath>

#include "Geometry.h"
#include "contentkit/Noise.h"
#include "TextureTools.h"
#include "Textures.h"

namespace meshgen {

namespace {

// Paints each ground, sky and object texture texel by texel: a callback given to Image::Generated
// works out one colour from its x and y alone. Most callbacks blend two base colours by noise, lay
// joints, stains or bands over that, and finish with Grain, which the sky leaves out. Later steps
// cover earlier ones, so their order decides what shows on top. Every noise, hash and grain call
// has its own seed, so that patterns don't repeat each other. Sand, desert ground and the sky
// below the horizon share these two colours and must change together.
const Color kSandLight = Rgb(222, 190, 140), kSandDark = Rgb(186, 150, 104);

}  // namespace

Image SandTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        // The sine makes 12 whole cycles over the 512 texels, so the ripples meet at the left and
        // right edges; a fractional count would leave a seam there. The noise only bends the
        // phase.
        const float ripples = 0.5f +
            0.5f * std::sin((static_cast<float>(x) / 512.0f * 12 + TiledNoise(401, x, y, 512, 4, 3) * 2.5f) * 2 * kPi);
        const float patches = TiledNoise(403, x, y, 512, 6, 4);
        Color c = Mix(kSandDark, kSandLight, 0.35f + 0.4f * patches + 0.2f * ripples);
        return Grain(c, 405, x, y, 0.12f);
    });
}

Image RockTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        const float layers = 0.5f +
            0.5f * std::sin((static_cast<float>(y) / 512.0f * 9 + TiledNoise(411, x, y, 512, 5, 4) * 1.8f) * 2 * kPi);
        // The distance from 0.5 is near zero along thin winding lines where the noise crosses its
        // middle value. Those lines become the cracks: brightness is 0.75 on the line and back to
        // full at a distance of 0.06.
        const float cracks = std::fabs(TiledNoise(413, x, y, 512, 10, 3) - 0.5f);
        Color c = Mix(Rgb(128, 102, 80), Rgb(176, 146, 112), layers * 0.7f + TiledNoise(415, x, y, 512, 8, 3) * 0.3f);
        c = Scale(c, 0.75f + 0.25f * SmoothStep(0.0f, 0.06f, cracks));
        return Grain(c, 417, x, y, 0.15f);
    });
}

Image EarthTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        const float n = TiledNoise(421, x, y, 512, 8, 4);
        Color c = Mix(Rgb(160, 126, 90), Rgb(196, 162, 118), n);
        // Integer division gives each 3 by 3 block of texels one hash value, so a pebble is a
        // whole block and not a single speck.
        if (contentkit::HashUnit(423, x / 3, y / 3) > 0.985f) c = Rgb(120, 104, 88);  // pebbles
        return Grain(c, 425, x, y, 0.1f);
    });
}

Image RunwayTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        // Packed gravel: fine speckle and faint streaks along the strip, no pattern that would show its tiling.
        const float n = TiledNoise(431, x, y, 512, 6, 4);
        // Across the image x covers 32 noise units but y only 2, so the noise changes 16 times
        // faster along x and stretches into streaks along y. The last two arguments match those
        // spans.
        const float streak =
            contentkit::FractalNoise(433, static_cast<float>(x) / 512 * 32, static_cast<float>(y) / 512 * 2, 3, 32, 2);
        Color c = Mix(Rgb(140, 128, 110), Rgb(166, 154, 134), 0.6f * n + 0.4f * streak);
        return Grain(c, 435, x, y, 0.14f);
    });
}

Image DesertGroundTexture() {
    constexpr int kSize = 2048;
    return Image::Generated(kSize, kSize, [](int x, int y) {
        // Ripples run across u; their phase wanders with low-frequency noise that is periodic in both axes.
        const float wander = TiledNoise(441, x, y, kSize, 6, 3);
        // 360 cycles over 2048 texels make ripples about 5.7 texels wide. Both this count and the
        // 6 of the broad swells below are whole numbers, which keeps the pattern closed across u.
        const float ripples = 0.5f + 0.5f * std::sin((static_cast<float>(x) / kSize * 360 + wander * 30) * 2 * kPi);
        const float dunes = TiledNoise(443, x, y, kSize, 4, 4);
        const float big = 0.5f + 0.5f * std::sin((static_cast<float>(x) / kSize * 6 + wander * 2) * 2 * kPi);
        Color c = Mix(kSandDark, kSandLight, 0.25f + 0.35f * dunes + 0.25f * big);
        c = Scale(c, 0.93f + 0.1f * ripples);
        return Grain(c, 445, x, y, 0.08f);
    });
}

Image SkyTexture() {
    const Color zenith = Rgb(52, 104, 186), upper = Rgb(104, 160, 220), haze = Rgb(222, 214, 196);
    const Color ground = Mix(kSandDark, kSandLight, 0.55f);
    return Image::Generated(1024, 512, [&](int x, int y) {
        // Rows map to degrees above the horizon, sampled at texel centres: row 0 is about 89.8,
        // row 255 about 0.2 and row 511 about -89.8.
        const float elevation = 90 - 180 * (static_cast<float>(y) + 0.5f) / 512;
        Color c;
        // Neighbouring bands agree where they meet: both give plain haze at 5 degrees and the same
        // ground and haze mix at -3. Moving a limit or colour in one branch means changing its
        // neighbour too, or a hard line appears.
        if (elevation > 5) {
            c = Mix(haze, upper, SmoothStep(5, 30, elevation));
            c = Mix(c, zenith, SmoothStep(30, 85, elevation));
        } else if (elevation > -3) {
            c = Mix(Mix(ground, haze, 0.6f), haze, SmoothStep(-3, 5, elevation));
        } else {
            c = Mix(ground, Mix(ground, haze, 0.6f), SmoothStep(-20, -3, elevation));
        }
        // Thin clouds, periodic around the horizon so the seam at u = 0 does not show.
        if (elevation > 8 && elevation < 50) {
            const float n =
                contentkit::FractalNoise(451, static_cast<float>(x) / 1024 * 12, static_cast<float>(y) / 18, 4, 12, 0);
            // The two elevation ramps bring the clouds to zero at 8 and 45 degrees, inside the
            // limits tested above, so the test cuts off no visible cloud.
            const float cloud =
                SmoothStep(0.58f, 0.78f, n) * SmoothStep(8, 14, elevation) * (1 - SmoothStep(28, 45, elevation));
            c = Mix(c, Rgb(250, 250, 246), cloud * 0.7f);
        }
        // Sun glow toward where the light comes from (+x, about 31 degrees up).
        const float du = std::min(static_cast<float>(x), 1024.0f - static_cast<float>(x)) / 1024 * 360;
        const float de = elevation - 31;
        const float glow = std::exp(-(du * du + de * de) / 200);
        c = Mix(c, Rgb(255, 250, 230), glow * 0.8f);
        return c;
    });
}

Image DrumTexture() {
    return Image::Generated(256, 256, [](int x, int y) {
        const float v = static_cast<float>(y) / 256;
        Color c = Rgb(176, 36, 28);
        if (v > 0.42f && v < 0.58f) c = Rgb(232, 190, 40);
        // This is zero where v * 3 is a whole number, so dark ribs lie at the top, at each third
        // and at the bottom; the one at the first third covers rows 84 to 87.
        const float rib = std::fabs(std::fmod(v * 3 + 0.5f, 1.0f) - 0.5f);
        if (rib < 0.02f) c = Scale(c, 0.7f);
        const float wear = TiledNoise(461, x, y, 256, 8, 4);
        // Wear comes after the band and the ribs so that it covers both.
        c = Mix(c, Rgb(96, 64, 50), SmoothStep(0.62f, 0.8f, wear));
        return Grain(c, 463, x, y, 0.1f);
    });
}

Image ConcreteTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        Color c = Mix(Rgb(150, 146, 136), Rgb(184, 180, 170), TiledNoise(471, x, y, 512, 8, 4));
        if (x % 128 < 2 || y % 256 < 2) c = Scale(c, 0.7f);  // formwork joints
        return Grain(c, 473, x, y, 0.12f);
    });
}

Image MudBrickTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        const int row = y / 32;
        // Odd rows shift by half a brick. At x = 40 in row 1 this gives 72 % 64 = 8, inside brick
        // 1. The hash below uses the same shift, so the colour changes exactly at the mortar.
        const int bx = (x + (row % 2) * 32) % 64;
        const bool mortar = y % 32 < 3 || bx < 3;
        Color c = Mix(Rgb(168, 128, 88), Rgb(198, 160, 114), contentkit::HashUnit(481, (x + (row % 2) * 32) / 64, row));
        if (mortar) c = Rgb(140, 112, 84);
        c = Scale(c, 0.85f + 0.2f * TiledNoise(483, x, y, 512, 16, 3));
        return Grain(c, 485, x, y, 0.1f);
    });
}

Image TimberTexture() {
    return Image::Generated(256, 256, [](int x, int y) {
        const float grain =
            0.5f + 0.5f * std::sin((static_cast<float>(x) / 256 * 24 + TiledNoise(491, x, y, 256, 4, 3) * 3) * 2 * kPi);
        Color c = Mix(Rgb(112, 80, 50), Rgb(150, 112, 72), grain);
        if (x % 64 < 2) c = Scale(c, 0.6f);  // plank gaps
        return Grain(c, 493, x, y, 0.1f);
    });
}

Image CorrugatedTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        const float ridge = 0.5f + 0.5f * std::cos(static_cast<float>(x) / 512 * 64 * 2 * kPi);
        Color c = Mix(Rgb(120, 126, 120), Rgb(168, 172, 164), ridge);
        // The rust is capped at 0.6 so that the ridges still show through it.
        c = Mix(c, Rgb(126, 84, 56), SmoothStep(0.6f, 0.8f, TiledNoise(501, x, y, 512, 6, 4)) * 0.6f);
        return Grain(c, 503, x, y, 0.08f);
    });
}

Image SandbagTexture() {
    return Image::Generated(256, 256, [](int x, int y) {
        // A checkerboard of 2 by 2 texel squares, every other one slightly darker, stands for the
        // cloth.
        const float weave = ((x / 2 + y / 2) % 2) ? 1.0f : 0.94f;
        Color c = Mix(Rgb(170, 150, 108), Rgb(196, 178, 132), TiledNoise(511, x, y, 256, 8, 3));
        return Grain(Scale(c, weave), 513, x, y, 0.08f);
    });
}

Image CrateTexture() {
    return Image::Generated(256, 256, [](int x, int y) {
        const bool frame = x < 20 || x >= 236 || y < 20 || y >= 236;
        const bool brace = std::abs(x - y) < 14;
        Color c = Mix(Rgb(132, 100, 58), Rgb(164, 128, 78), TiledNoise(521, x, y, 256, 4, 3));
        // Board gaps are drawn only in the open panels, since the frame and the diagonal brace lie
        // over the boards.
        if (!frame && !brace && (y % 54) < 3) c = Scale(c, 0.6f);
        if (frame || brace) c = Scale(c, 0.82f);
        return Grain(c, 523, x, y, 0.1f);
    });
}

Image PalmTexture() {
    return Image::Generated(256, 256, [](int x, int y) {
        // Two materials share this image: bark in the left half and leaf in the right. Texture
        // coordinates must stay within u 0 to 0.5 or 0.5 to 1.
        if (x < 128) {
            const float ring = std::fabs(std::fmod(static_cast<float>(y) / 16, 1.0f) - 0.5f);
            Color c = Mix(Rgb(96, 72, 48), Rgb(138, 108, 72), SmoothStep(0.05f, 0.3f, ring));
            return Grain(c, 531, x, y, 0.12f);
        }
        // Zero on the midrib at column 192 and 1 at column 128, so the leaf darkens towards its
        // edges.
        const float vein = std::fabs(static_cast<float>(x - 192) / 64);
        Color c = Mix(Rgb(70, 116, 44), Rgb(46, 84, 32), vein);
        if ((y / 6) % 2 == 0) c = Scale(c, 0.88f);
        return Grain(c, 533, x, y, 0.1f);
    });
}

Image TankPaintTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        Color c = Mix(Rgb(206, 204, 190), Rgb(228, 226, 214), TiledNoise(541, x, y, 512, 6, 3));
        if (x % 128 < 2) c = Scale(c, 0.75f);  // weld seams between the shell rings
        c = Mix(c, Rgb(150, 110, 76), SmoothStep(0.66f, 0.85f, TiledNoise(543, x, y, 512, 10, 4)) * 0.5f);
        return Grain(c, 545, x, y, 0.06f);
    });
}

Image SteelTexture() {
    return Image::Generated(512, 512, [](int x, int y) {
        Color c = Mix(Rgb(92, 98, 100), Rgb(120, 126, 128), TiledNoise(551, x, y, 512, 8, 3));
        if (x % 64 < 3 || y % 128 < 3) c = Scale(c, 0.75f);
        // Position within a 64 by 128 plate. The rivet sits at (8, 8) with a radius under 3
        // texels, clear of the 3 texel seams.
        const int rx = x % 64, ry = y % 128;
        if ((rx - 8) * (rx - 8) + (ry - 8) * (ry - 8) < 9) c = Scale(c, 1.3f);  // rivets
        return Grain(c, 553, x, y, 0.08f);
    });
}

}  // namespace meshgen
