// The watch tower: 46 pieces modelled in tower space (origin at the base centre), ordered top first because
// they come loose one after another; all.x is their union, so at offset 0 they assemble exactly into it.
// The tower fires from (0, 5, 0): only the draw mesh has anything there (the gun nest); the collision mesh is
// the cabin box and four leg stubs.
#include <array>
#include <cmath>
#include <stdexcept>

#include "MapObjects.h"
#include "contentkit/Noise.h"
#include "Textures.h"
#include "Vehicles.h"

namespace meshgen {

namespace {

constexpr float kLegWidth = 0.36f;

// Leg centre offset from the axis: (+-2.4, +-2.4) at the ground, tapering to (+-2.0, +-2.0) at the platform.
float LegOffset(float y) { return 2.4f - 0.4f * y / 8.5f; }

struct Looks {
    Material timber, roof, sandbag, concrete, metal;
};

const Looks& TowerLooks() {
    static const Looks looks{Textured("timber.png", 0.05f, 4), Textured("roof.png", 0.25f, 14),
                             Textured("sandbag.png", 0.05f, 4), Textured("concrete.png", 0.05f, 4),
                             Plain(0.18f, 0.18f, 0.18f, 0.4f, 24)};
    return looks;
}

MeshBuilder Piece(const Material& material) {
    MeshBuilder m;
    m.SetUvScale(2);
    m.UseMaterial(m.AddMaterial(material));
    return m;
}

void Tetrahedron(MeshBuilder& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 centre = (a + b + c + d) * 0.25f;
    for (const auto& face : {std::array<Vec3, 3>{a, b, c}, {a, b, d}, {a, c, d}, {b, c, d}}) {
        m.Polygon({face[0], face[1], face[2]}, (face[0] + face[1] + face[2]) * (1.0f / 3) - centre);
    }
}

constexpr float kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

void Leg(MeshBuilder& m, int corner, float y0, float y1) {
    const float sx = kSigns[corner][0], sz = kSigns[corner][1];
    m.Beam({sx * LegOffset(y0), y0, sz * LegOffset(y0)}, {sx * LegOffset(y1), y1, sz * LegOffset(y1)}, kLegWidth);
}

std::vector<MeshBuilder> TowerPieces() {
    const Looks& look = TowerLooks();
    std::vector<MeshBuilder> pieces;
    // 1-4: roof faces, one triangular wedge per side up to the apex.
    const Vec3 eaves[4] = {{3.5f, 11.7f, 3.5f}, {3.5f, 11.7f, -3.5f}, {-3.5f, 11.7f, -3.5f}, {-3.5f, 11.7f, 3.5f}};
    for (int i = 0; i < 4; ++i) {
        MeshBuilder m = Piece(look.roof);
        Tetrahedron(m, eaves[i], eaves[(i + 1) % 4], {0, 12.8f, 0}, {0, 11.7f, 0});
        pieces.push_back(m);
    }
    // 5-8: roof slab quadrants.
    for (int i = 0; i < 4; ++i) {
        MeshBuilder m = Piece(look.timber);
        const float sx = kSigns[i][0], sz = kSigns[i][1];
        m.Box({std::fmin(0.0f, sx * 3.5f), 11.4f, std::fmin(0.0f, sz * 3.5f)},
              {std::fmax(0.0f, sx * 3.5f), 11.7f, std::fmax(0.0f, sz * 3.5f)});
        pieces.push_back(m);
    }
    // 9-12: corner posts of the open window band.
    for (int i = 0; i < 4; ++i) {
        MeshBuilder m = Piece(look.timber);
        const float x = kSigns[i][0] * 3.0f, z = kSigns[i][1] * 3.0f;
        m.Box({x - 0.16f, 10.2f, z - 0.16f}, {x + 0.16f, 11.4f, z + 0.16f});
        pieces.push_back(m);
    }
    // 13-20: cabin wall panels, two per side.
    for (int side = 0; side < 4; ++side) {
        for (int half = 0; half < 2; ++half) {
            MeshBuilder m = Piece(look.timber);
            const float a = half == 0 ? -3.2f : 0.0f, b = half == 0 ? 0.0f : 3.2f;
            switch (side) {
                case 0: m.Box({a, 8.8f, 3.0f}, {b, 10.2f, 3.2f}); break;
                case 1: m.Box({3.0f, 8.8f, a * 0.94f}, {3.2f, 10.2f, b * 0.94f}); break;
                case 2: m.Box({a, 8.8f, -3.2f}, {b, 10.2f, -3.0f}); break;
                default: m.Box({-3.2f, 8.8f, a * 0.94f}, {-3.0f, 10.2f, b * 0.94f}); break;
            }
            pieces.push_back(m);
        }
    }
    // 21-24: platform floor quadrants, 6.4 square.
    for (int i = 0; i < 4; ++i) {
        MeshBuilder m = Piece(look.timber);
        const float sx = kSigns[i][0], sz = kSigns[i][1];
        m.Box({std::fmin(0.0f, sx * 3.2f), 8.5f, std::fmin(0.0f, sz * 3.2f)},
              {std::fmax(0.0f, sx * 3.2f), 8.8f, std::fmax(0.0f, sz * 3.2f)});
        pieces.push_back(m);
    }
    // 25-26: the ladder on the south face, upper then lower half.
    for (const auto& [y0, y1] : {std::pair{4.5f, 8.8f}, std::pair{0.0f, 4.5f}}) {
        MeshBuilder m = Piece(look.timber);
        for (float x : {-0.35f, 0.35f}) m.Box({x - 0.05f, y0, -3.05f}, {x + 0.05f, y1, -2.95f});
        for (float y = y0 + 0.2f; y < y1; y += 0.42f) m.Box({-0.35f, y, -3.03f}, {0.35f, y + 0.05f, -2.97f});
        pieces.push_back(m);
    }
    // 27-29: the gun nest around the firing point: floor with its supports, sandbags, the machine gun.
    {
        MeshBuilder m = Piece(look.timber);
        m.Box({-1.2f, 4.2f, -1.2f}, {1.2f, 4.5f, 1.2f});
        for (int i = 0; i < 4; ++i) {
            const float sx = kSigns[i][0], sz = kSigns[i][1];
            m.Beam({sx * 1.05f, 4.3f, sz * 1.05f}, {sx * LegOffset(3.9f), 3.9f, sz * LegOffset(3.9f)}, 0.16f);
        }
        pieces.push_back(m);
    }
    {
        MeshBuilder m = Piece(look.sandbag);
        m.TaperedBox({-1.2f, 4.5f, 0.85f}, {1.2f, 5.1f, 1.2f}, 0.05f, 0.05f);
        m.TaperedBox({-1.2f, 4.5f, -1.2f}, {1.2f, 5.1f, -0.85f}, 0.05f, 0.05f);
        m.TaperedBox({0.85f, 4.5f, -0.85f}, {1.2f, 5.1f, 0.85f}, 0.05f, 0.05f);
        m.TaperedBox({-1.2f, 4.5f, -0.85f}, {-0.85f, 5.1f, 0.85f}, 0.05f, 0.05f);
        pieces.push_back(m);
    }
    {
        MeshBuilder m = Piece(look.metal);
        for (const Vec3& foot : {Vec3{0.4f, 4.5f, -0.3f}, Vec3{-0.4f, 4.5f, -0.3f}, Vec3{0, 4.5f, 0.35f}}) {
            m.Beam(foot, {0, 4.85f, 0}, 0.05f);
        }
        m.Box({-0.1f, 4.85f, -0.45f}, {0.1f, 5.05f, 0.2f});
        m.Cylinder({0, 4.95f, 0.2f}, {0, 4.95f, 1.1f}, 0.04f, 8);
        pieces.push_back(m);
    }
    // 30-33 upper legs, 34-37 middle legs.
    for (const auto& [y0, y1] : {std::pair{4.5f, 8.5f}, std::pair{2.5f, 4.5f}}) {
        for (int i = 0; i < 4; ++i) {
            MeshBuilder m = Piece(look.timber);
            Leg(m, i, y0, y1);
            pieces.push_back(m);
        }
    }
    // 38-41: X-braces between the legs, one side each, low enough to keep the gun's view clear.
    for (int side = 0; side < 4; ++side) {
        MeshBuilder m = Piece(look.timber);
        const int a = side, b = (side + 1) % 4;
        auto at = [](int corner, float y) {
            return Vec3{kSigns[corner][0] * LegOffset(y), y, kSigns[corner][1] * LegOffset(y)};
        };
        m.Beam(at(a, 0.8f), at(b, 3.0f), 0.16f);
        m.Beam(at(b, 0.8f), at(a, 3.0f), 0.16f);
        pieces.push_back(m);
    }
    // 42-45 lower legs, 46 footing.
    for (int i = 0; i < 4; ++i) {
        MeshBuilder m = Piece(look.timber);
        Leg(m, i, 0.0f, 2.5f);
        pieces.push_back(m);
    }
    {
        MeshBuilder m = Piece(look.concrete);
        for (int i = 0; i < 4; ++i) {
            const float x = kSigns[i][0] * 2.4f, z = kSigns[i][1] * 2.4f;
            m.Box({x - 0.45f, -0.3f, z - 0.45f}, {x + 0.45f, 0.25f, z + 0.45f});
        }
        pieces.push_back(m);
    }
    return pieces;
}

// The heap left after the collapse: beams, planks and roof sheets about 5 across and 1.5 high.
MeshBuilder Rubble() {
    const Looks& look = TowerLooks();
    MeshBuilder m = Piece(look.timber);
    contentkit::HashSequence random(2601);
    for (int i = 0; i < 16; ++i) {
        const float a = random.Range(0, 2 * kPi), r = random.Range(0, 1.6f), length = random.Range(1.6f, 3.2f);
        const float heading = random.Range(0, 2 * kPi), y = random.Range(0.1f, 1.3f) * (1 - r / 2.5f);
        const Vec3 c{r * std::cos(a), y, r * std::sin(a)};
        const Vec3 d{std::cos(heading) * length * 0.5f, random.Range(-0.35f, 0.35f), std::sin(heading) * length * 0.5f};
        m.Beam(c - d, c + d, random.Range(0.18f, 0.34f));
    }
    m.UseMaterial(m.AddMaterial(look.roof));
    for (int i = 0; i < 3; ++i) {
        const float a = random.Range(0, 2 * kPi);
        m.SetTransform(Transform::RotateZ(random.Range(-20, 20))
                           .Then(Transform::RotateY(a * 57.3f))
                           .Then(Transform::Translate({1.2f * std::cos(a), 0.3f, 1.2f * std::sin(a)})));
        m.Box({-1.1f, 0, -0.8f}, {1.1f, 0.08f, 0.8f});
    }
    m.SetTransform({});
    return m;
}

MeshBuilder TowerColl() {
    MeshBuilder m;
    AddCollBox(m, {-3.2f, 8.5f, -3.2f}, {3.2f, 12.8f, 3.2f});
    for (int i = 0; i < 4; ++i) {
        const float x = kSigns[i][0] * 2.4f, z = kSigns[i][1] * 2.4f;
        AddCollBox(m, {x - 0.3f, 0, z - 0.3f}, {x + 0.3f, 4.0f, z + 0.3f});
    }
    return m;
}

}  // namespace

void WriteWatchTower(Output& out) {
    const std::string dir = "data/map/object/watchtower/";
    const std::vector<MeshBuilder> pieces = TowerPieces();
    if (pieces.size() != 46) throw std::runtime_error("the watch tower must come apart in 46 pieces");
    MeshBuilder all;
    for (size_t i = 0; i < pieces.size(); ++i) {
        out.Mesh(dir + "Parts" + std::to_string(i + 1) + ".x", pieces[i]);
        all.Append(pieces[i]);
    }
    out.Mesh(dir + "all.x", all);
    out.Mesh(dir + "break01.x", Rubble());
    out.Mesh("data/map/object/watchtower_coll.x", TowerColl());
    out.Png(dir + "timber.png", TimberTexture());
    out.Png(dir + "roof.png", CorrugatedTexture());
    out.Png(dir + "sandbag.png", SandbagTexture());
    out.Png(dir + "concrete.png", ConcreteTexture());
}

}  // namespace meshgen
