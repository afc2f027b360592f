// Toon ramp and desert cube map.
#include "ShaderImages.h"

#include <cmath>

#include "contentkit/Noise.h"

namespace mediagen {
namespace {

// Three bands (0.55, 0.8, 1.0) with 8-texel blends centred on u 0.4 and 0.7.
float RampValue(float texel) {
    const float first = SmoothStep(0.4f * 256.0f - 4.0f, 0.4f * 256.0f + 4.0f, texel);
    const float second = SmoothStep(0.7f * 256.0f - 4.0f, 0.7f * 256.0f + 4.0f, texel);
    return 0.55f + 0.25f * first + 0.2f * second;
}

struct Direction {
    float x, y, z;
};

// Cube-face texel (s, t in -1..1, s to the right, t downward) to the direction a cube sampler reads there.
Direction FaceDirection(int face, float s, float t) {
    switch (face) {
        case 0: return {1, -t, -s};
        case 1: return {-1, -t, s};
        case 2: return {s, 1, t};
        case 3: return {s, -1, -t};
        case 4: return {s, -t, 1};
        default: return {-s, -t, -1};
    }
}

Rgba DesertSky(const Direction& d) {
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float up = d.y / length;
    const float heading = std::atan2(d.x, d.z);
    if (up >= 0) {
        const Rgba haze = {0.93f, 0.86f, 0.74f, 1}, sky = {0.50f, 0.70f, 0.92f, 1}, zenith = {0.22f, 0.42f, 0.78f, 1};
        const Rgba low = Mix(haze, sky, SmoothStep(0.0f, 0.25f, up));
        return Mix(low, zenith, SmoothStep(0.25f, 1.0f, up));
    }
    // Sand below the horizon, with a faint ripple so reflections do not look flat.
    const float ripple = contentkit::ValueNoise(99U, heading * 12.0f, up * 30.0f);
    const Rgba sand = {0.80f + 0.06f * ripple, 0.64f + 0.05f * ripple, 0.42f + 0.04f * ripple, 1};
    const Rgba far = {0.88f, 0.76f, 0.58f, 1};
    return Mix(far, sand, SmoothStep(0.0f, 0.3f, -up));
}

}  // namespace

Image MakeToonRamp() {
    Image image(256, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 256; ++x) {
            const float v = RampValue(static_cast<float>(x) + 0.5f);
            image.At(x, y) = {v, v, v, 1};
        }
    return image;
}

std::array<Image, 6> MakeDesertCubeFaces(int edge) {
    std::array<Image, 6> faces = {Image(edge, edge), Image(edge, edge), Image(edge, edge),
                                  Image(edge, edge), Image(edge, edge), Image(edge, edge)};
    for (int face = 0; face < 6; ++face)
        for (int y = 0; y < edge; ++y)
            for (int x = 0; x < edge; ++x) {
                const float s = (static_cast<float>(x) + 0.5f) / edge * 2.0f - 1.0f;
                const float t = (static_cast<float>(y) + 0.5f) / edge * 2.0f - 1.0f;
                faces[face].At(x, y) = DesertSky(FaceDirection(face, s, t));
            }
    return faces;
}

}  // namespace mediagen
