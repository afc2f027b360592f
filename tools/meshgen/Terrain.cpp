#include "Terrain.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "MeshBuilder.h"
#include "contentkit/Noise.h"
#include "Textures.h"
#include "Vehicles.h"
#include "XFileWriter.h"

namespace meshgen {

namespace {

// Wind-blown dunes: crests across the wind with wandering phase and amplitude; sharper crests than troughs.
float Dunes(uint32_t seed, float x, float z, float wavelength, float amplitude) {
    const float along = x * 0.866f + z * 0.5f;
    const float wobble = contentkit::FractalNoise(seed, x / (wavelength * 1.3f), z / (wavelength * 1.3f), 3);
    const float phase = along / wavelength * 2 * kPi + wobble * 6.0f;
    const float s = 0.5f + 0.5f * std::sin(phase);
    const float strength =
        0.6f + 0.8f * contentkit::ValueNoise(seed + 5, x / (wavelength * 2.5f), z / (wavelength * 2.5f));
    return s * s * amplitude * strength;
}

// The play area's edge: dunes flatten toward the wall posts (so the wall bands stay low), then a dune ring
// rises to about 80 outside the area.
float EdgeShape(float x, float z, float area, float inner_height, uint32_t seed) {
    const float m = std::max(std::fabs(x), std::fabs(z));
    const float calm = 1 - 0.8f * SmoothStep(area - 200, area, m) * (1 - SmoothStep(area + 60, area + 160, m));
    const float ring = 80 * SmoothStep(area + 100, area + 380, m);
    const float outer_dunes =
        10 * SmoothStep(area + 100, area + 380, m) * contentkit::ValueNoise(seed, x / 150, z / 150);
    return inner_height * calm + ring + outer_dunes;
}

// A jump crest: a long ramp up to `height` and a shorter drop beyond it, `width` across, facing `heading`.
float Crest(float x, float z, float cx, float cz, float heading_degrees, float height, float width) {
    const float h = Radians(heading_degrees);
    const float along = (x - cx) * std::sin(h) + (z - cz) * std::cos(h);
    const float across = (x - cx) * std::cos(h) - (z - cz) * std::sin(h);
    constexpr float kRamp = 50, kDrop = 28;
    float profile = 0;
    if (along > -kRamp && along <= 0) profile = SmoothStep(-kRamp, 0, along);
    if (along > 0 && along < kDrop) profile = 1 - SmoothStep(0, kDrop, along);
    return height * profile * (1 - SmoothStep(width * 0.3f, width * 0.5f, std::fabs(across)));
}

struct Grid {
    int count;      // vertices per side
    float spacing;  // units between vertices
    float origin_x, origin_z;
};

enum TerrainMaterial { kSand, kRock, kEarth, kRunway };

// Builds the height-field mesh. `material_of` picks each face's material from its centre and its normal.
MeshBuilder HeightField(const Grid& grid, const std::function<float(float, float)>& height,
                        const std::function<TerrainMaterial(float, float, Vec3)>& material_of) {
    MeshBuilder m;
    const int sand = m.AddMaterial(Textured("sand.png", 0.05f, 4));
    const int rock = m.AddMaterial(Textured("rock.png", 0.1f, 8));
    const int earth = m.AddMaterial(Textured("earth.png", 0.05f, 4));
    const int runway = m.AddMaterial(Textured("runway.png", 0.1f, 8));
    const int materials[4] = {sand, rock, earth, runway};
    const int n = grid.count;
    std::vector<float> heights(static_cast<size_t>(n) * n);
    auto gx = [&](int i) { return grid.origin_x + grid.spacing * static_cast<float>(i); };
    auto gz = [&](int j) { return grid.origin_z + grid.spacing * static_cast<float>(j); };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) heights[static_cast<size_t>(j) * n + i] = height(gx(i), gz(j));
    }
    auto h = [&](int i, int j) {
        i = std::clamp(i, 0, n - 1);
        j = std::clamp(j, 0, n - 1);
        return heights[static_cast<size_t>(j) * n + i];
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const Vec3 normal = Normalize({h(i - 1, j) - h(i + 1, j), 2 * grid.spacing, h(i, j - 1) - h(i, j + 1)});
            m.AddRawVertex({{gx(i), h(i, j), gz(j)}, normal, gx(i) / 16.0f, -gz(j) / 16.0f});
        }
    }
    auto index = [&](int i, int j) { return static_cast<uint32_t>(j * n + i); };
    const Vec3 up{0, 1, 0};
    for (int j = 0; j + 1 < n; ++j) {
        for (int i = 0; i + 1 < n; ++i) {
            const float cx = gx(i) + grid.spacing * 0.5f, cz = gz(j) + grid.spacing * 0.5f;
            const Vec3 face_normal = Normalize({h(i, j) - h(i + 1, j) + h(i, j + 1) - h(i + 1, j + 1), 2 * grid.spacing,
                                                h(i, j) - h(i, j + 1) + h(i + 1, j) - h(i + 1, j + 1)});
            m.UseMaterial(materials[material_of(cx, cz, face_normal)]);
            m.AddRawTriangle(index(i, j), index(i, j + 1), index(i + 1, j), up);
            m.AddRawTriangle(index(i + 1, j), index(i, j + 1), index(i + 1, j + 1), up);
        }
    }
    return m;
}

TerrainMaterial SlopeMaterial(Vec3 normal, TerrainMaterial otherwise) { return normal.y < 0.92f ? kRock : otherwise; }

// Stage 2's rocky ridges, one each side of the basin: a steep inner face, cut by spurs and gullies, rises from
// the floor at |x| about 560 to the crest band |x| 700..900, and a longer slope falls away outside. Seen from
// the basin floor a ridge is its skyline, so the crest climbs to peaks and dips to saddles between about 60 and
// 80 along z, with crags on top small enough for the boulders to sit steady. The ridges sink away before the
// north and south walls: the basin is open there and the wall bands stay low.
float Stage02Ridge(float x, float z) {
    const float side = x > 0 ? 1.0f : 5.0f;
    const float spurs = 50 * (contentkit::FractalNoise(211, z / 140, side, 2) - 0.5f);
    const float u = std::fabs(x);
    const float across = SmoothStep(565 + spurs, 705 + spurs, u) * (1 - SmoothStep(900, 1060, u));
    if (across <= 0) return 0;
    const float swell = contentkit::FractalNoise(203, z / 300, side, 2);
    const float peaks = 1 - std::fabs(2 * contentkit::ValueNoise(213, z / 110, side) - 1);
    const float skyline = std::clamp(1.7f * (0.55f * swell + 0.45f * peaks - 0.5f) + 0.5f, 0.0f, 1.0f);
    const float crags = 5 * (contentkit::FractalNoise(205, x / 60, z / 60, 3) - 0.5f);
    const float ends = 1 - SmoothStep(1200, 1440, std::fabs(z));
    return across * ends * (62 + 16 * skyline + crags);
}

bool InStage03Plateau(float x, float z) { return x >= -6300 && x <= -5200 && z >= -2800 && z <= -300; }
bool OnStage03Runway(float x, float z) { return x >= -5814 && x <= -5686 && z >= -2700 && z <= -450; }

}  // namespace

float Stage01Height(float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    const float dunes = Dunes(101, x, z, 300, 15) * SmoothStep(300, 480, r);
    const float crests =
        Crest(x, z, 350, -110, 60, 5, 60) + Crest(x, z, -350, 150, 250, 5, 60) + Crest(x, z, 60, -360, 170, 5, 60);
    return EdgeShape(x, z, 1200, dunes + crests, 103);
}

float Stage02Height(float x, float z) {
    float h = 8 * (contentkit::ValueNoise(201, x / 300, z / 300) - 0.5f) + Stage02Ridge(x, z);
    h += Crest(x, z, 260, -420, 20, 6, 70) + Crest(x, z, -280, -40, 300, 6, 70);
    // The boss lane stays dead flat and empty: the cut-scene camera passes just above it.
    const float lane = (1 - SmoothStep(25, 70, std::fabs(x))) * SmoothStep(230, 300, z) * (1 - SmoothStep(720, 790, z));
    h *= 1 - lane;
    return EdgeShape(x, z, 1500, h, 207);
}

float Stage03Height(float x, float z) {
    const float dx = std::max({-6300 - x, 0.0f, x + 5200});
    const float dz = std::max({-2800 - z, 0.0f, z + 300});
    const float outside = std::sqrt(dx * dx + dz * dz);
    const float dunes = Dunes(301, x, z, 520, 24) * SmoothStep(0, 400, outside);
    return EdgeShape(x, z, 6500, dunes, 303);
}

void WriteTerrain(Output& out) {
    const std::string dir = "data/map/terrain/";
    out.Mesh(dir + "title.x",
             HeightField(
                 {21, 10, -100, -100}, [](float, float) { return 0.0f; }, [](float, float, Vec3) { return kSand; }));
    out.Mesh(dir + "stage01.x", HeightField({226, 16, -1800, -1800}, Stage01Height, [](float x, float z, Vec3 n) {
                 return SlopeMaterial(n, x * x + z * z < 290 * 290 ? kEarth : kSand);
             }));
    out.Mesh(dir + "stage02.x", HeightField({221, 20, -2200, -2200}, Stage02Height, [](float x, float z, Vec3 n) {
                 if (Stage02Ridge(x, z) > 12) return kRock;
                 if (std::fabs(x) <= 30 && z >= 290 && z <= 730) return kEarth;
                 return SlopeMaterial(n, kSand);
             }));
    // The grid has lines at x -5814, -5750 and -5686, so the runway strip is two cells either side of the
    // plane's centreline.
    out.Mesh(dir + "stage03.x", HeightField({220, 64, -7030, -7008}, Stage03Height, [](float x, float z, Vec3 n) {
                 if (OnStage03Runway(x, z)) return kRunway;
                 if (InStage03Plateau(x, z)) return kEarth;
                 return SlopeMaterial(n, kSand);
             }));
    out.Png(dir + "sand.png", SandTexture());
    out.Png(dir + "rock.png", RockTexture());
    out.Png(dir + "earth.png", EarthTexture());
    out.Png(dir + "runway.png", RunwayTexture());
}

}  // namespace meshgen

namespace meshgen {

namespace {

// A full sphere of radius 88 seen from inside: faces wound clockwise for a viewer at the centre, every normal
// (0, 1, 0) so that it shades evenly, white diffuse and black specular. The stages scale it 16 times around
// the eye; the title centres it on the jeep, so it must close below the centre too.
MeshBuilder SkyDome() {
    MeshBuilder m;
    Material sky = Textured("sky.png", 0, 1);
    m.UseMaterial(m.AddMaterial(sky));
    constexpr int kSegments = 32, kRings = 16;
    constexpr float kRadius = 88;
    std::vector<uint32_t> index;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float phi = kPi * static_cast<float>(ring) / kRings;
        for (int seg = 0; seg <= kSegments; ++seg) {
            const float theta = 2 * kPi * static_cast<float>(seg) / kSegments;
            const Vec3 p{kRadius * std::sin(phi) * std::cos(theta), kRadius * std::cos(phi),
                         kRadius * std::sin(phi) * std::sin(theta)};
            index.push_back(
                m.AddRawVertex({p, {0, 1, 0}, static_cast<float>(seg) / kSegments, static_cast<float>(ring) / kRings}));
        }
    }
    auto at = [&](int ring, int seg) { return index[static_cast<size_t>(ring) * (kSegments + 1) + seg]; };
    for (int ring = 0; ring < kRings; ++ring) {
        for (int seg = 0; seg < kSegments; ++seg) {
            const uint32_t a = at(ring, seg), b = at(ring, seg + 1), c = at(ring + 1, seg + 1), d = at(ring + 1, seg);
            const Vec3 inward = -(m.Vertices()[a].position + m.Vertices()[c].position);
            m.AddRawTriangle(a, b, c, inward);
            m.AddRawTriangle(a, c, d, inward);
        }
    }
    return m;
}

}  // namespace

void WriteSky(Output& out) {
    const MeshBuilder sky = SkyDome();
    // The stages name data/map/sky.x and the title data/map/Sky.x: on a case-sensitive system both must exist.
    const std::string text = WriteXFile(sky, "sky");
    out.Text("data/map/sky.x", text);
    out.Text("data/map/Sky.x", text);
    out.Png("data/map/sky.png", SkyTexture());
    out.Jpeg("data/map/desert_tex02.jpg", DesertGroundTexture());
}

}  // namespace meshgen
