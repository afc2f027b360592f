// Map objects of data/map/object/: each modelled around its origin as the object rows place it (bottom
// centre, except the gate wing, which is centred), with the draw mesh serving as its own collision mesh
// where both path files name the same file.
#include "MapObjects.h"

#include <cmath>

#include "contentkit/Noise.h"
#include "Textures.h"
#include "Vehicles.h"

namespace meshgen {

namespace {

// Lathe about the local y axis (profile radius, height).
void LatheUp(MeshBuilder& m, const std::vector<ProfilePoint>& profile, int segments, float v_scale) {
    const Transform saved = m.CurrentTransform();
    m.SetTransform(Transform::RotateX(-90).Then(saved));
    m.Lathe(profile, segments, 1, v_scale);
    m.SetTransform(saved);
}

const std::vector<ProfilePoint> kDrumProfile = {{0, 0},         {0.66f, 0},    {0.7f, 0.04f}, {0.7f, 0.52f},
                                                {0.72f, 0.54f}, {0.7f, 0.56f}, {0.7f, 1.04f}, {0.72f, 1.06f},
                                                {0.7f, 1.08f},  {0.7f, 1.56f}, {0.66f, 1.6f}, {0, 1.6f}};

// Red barrel with a yellow band and rolling ribs, r 0.7, h 1.6, bottom centre.
MeshBuilder Drum() {
    MeshBuilder m;
    m.UseMaterial(m.AddMaterial(Textured("drum.png", 0.35f, 24)));
    LatheUp(m, kDrumProfile, 20, ProfileLength(kDrumProfile));
    m.UseMaterial(m.AddMaterial(Plain(0.3f, 0.3f, 0.3f, 0.4f, 20)));
    m.Cylinder({0.35f, 1.6f, 0}, {0.35f, 1.66f, 0}, 0.1f, 8);
    return m;
}

// The drum torn open by its blast: the lower shell, blackened, with its top peeled out in jagged petals.
MeshBuilder BrokenDrum() {
    MeshBuilder m;
    const int burnt = m.AddMaterial(Plain(0.16f, 0.07f, 0.05f, 0.05f, 6));
    const int soot = m.AddMaterial(Plain(0.06f, 0.05f, 0.05f, 0.02f, 4));
    m.UseMaterial(burnt);
    const std::vector<ProfilePoint> outer = {{0, 0},        {0.66f, 0},     {0.7f, 0.04f},
                                             {0.7f, 0.52f}, {0.73f, 0.55f}, {0.74f, 0.9f}};
    LatheUp(m, outer, 20, 2);
    // The inside wall, facing the axis, so the open drum is not see-through.
    m.UseMaterial(soot);
    LatheUp(m, {{0.71f, 0.9f}, {0.68f, 0.55f}, {0.66f, 0.06f}, {0, 0.06f}}, 20, 2);
    m.UseMaterial(burnt);
    contentkit::HashSequence random(2201);
    constexpr int kPetals = 9;
    for (int i = 0; i < kPetals; ++i) {
        const float a0 = 2 * kPi * static_cast<float>(i) / kPetals, a1 = 2 * kPi * static_cast<float>(i + 1) / kPetals;
        const float am = (a0 + a1) * 0.5f + random.Range(-0.15f, 0.15f);
        const float reach = random.Range(1.0f, 1.3f), rise = random.Range(1.05f, 1.45f);
        const Vec3 b0{0.74f * std::cos(a0), 0.9f, 0.74f * std::sin(a0)},
            b1{0.74f * std::cos(a1), 0.9f, 0.74f * std::sin(a1)};
        const Vec3 tip{reach * std::cos(am), rise, reach * std::sin(am)};
        const Vec3 in{-0.04f * std::cos(am), 0, -0.04f * std::sin(am)};
        const Vec3 c[8] = {b0 + in, b1 + in, b1, b0, tip + in, tip + in, tip, tip};
        m.Hexahedron(c);
    }
    return m;
}

// Horizontal fuel tank along local x: 13 long, r 2.4, axis 3.0 up, on two saddles; 24 sides and rings about
// every 0.6 units, so the burning-hole decals find small faces.
void GasTankShell(MeshBuilder& m, bool broken) {
    std::vector<LoftRing> rings;
    rings.push_back({-6.5f, 0, 3.0f, 0.8f, 0.8f});
    rings.push_back({-6.3f, 0, 3.0f, 1.7f, 1.7f});
    rings.push_back({-6.0f, 0, 3.0f, 2.2f, 2.2f});
    for (int i = 0; i <= 20; ++i) {
        const float x = -5.7f + 11.4f * static_cast<float>(i) / 20;
        rings.push_back({x, 0, 3.0f, 2.4f, 2.4f});
    }
    rings.push_back({6.0f, 0, 3.0f, 2.2f, 2.2f});
    rings.push_back({6.3f, 0, 3.0f, 1.7f, 1.7f});
    rings.push_back({6.5f, 0, 3.0f, 0.8f, 0.8f});
    // Loft runs along local z; turn it so the tank lies along x. The ring centre (cx, cy) = (0, 3) maps to y 3.
    m.SetTransform(Transform::RotateY(90));
    m.Loft(rings, 24, true, 4, 6);
    m.SetTransform({});
    if (broken) {
        for (Vertex& v : m.MutableVertices()) {
            if (v.position.y > 4.0f && std::fabs(v.position.x) < 4.5f) v.position.y -= (v.position.y - 4.0f) * 0.6f;
        }
    }
}

MeshBuilder GasTank(bool broken) {
    MeshBuilder m;
    m.SetUvScale(4);
    m.UseMaterial(m.AddMaterial(broken ? Textured("burnt_tank.png", 0.05f, 4) : Textured("tank_paint.png", 0.3f, 20)));
    GasTankShell(m, broken);
    m.UseMaterial(m.AddMaterial(Textured("concrete.png", 0.05f, 4)));
    for (float x : {-3.6f, 3.6f}) {
        m.Box({x - 0.6f, -0.4f, -2.0f}, {x + 0.6f, 1.0f, 2.0f});
        m.TaperedBox({x - 0.5f, 1.0f, -1.9f}, {x + 0.5f, 1.4f, 1.9f}, 0.0f, 0.6f);
    }
    m.UseMaterial(m.AddMaterial(Plain(0.3f, 0.3f, 0.28f, 0.4f, 20)));
    m.Cylinder({0, 5.3f, 0}, {0, 5.75f, 0}, 0.35f, 10);
    m.Cylinder({2.5f, 5.3f, 0}, {2.5f, 5.6f, 0}, 0.18f, 8);
    m.Cylinder({-6.4f, 1.2f, 1.2f}, {-7.0f, 1.2f, 1.2f}, 0.2f, 8);
    if (broken) Dent(m, 2301, 0.35f);
    return m;
}

// Steel gate wing, 33 wide, 8 high, 1.2 thick, centred: a framed panel with posts and braces.
MeshBuilder GateWing() {
    MeshBuilder m;
    m.SetUvScale(8);
    m.UseMaterial(m.AddMaterial(Textured("steel.png", 0.4f, 24)));
    m.Box({-16.0f, -3.5f, -0.3f}, {16.0f, 3.5f, 0.3f});
    m.UseMaterial(m.AddMaterial(Plain(0.24f, 0.26f, 0.27f, 0.4f, 24)));
    m.Box({-16.5f, 3.4f, -0.6f}, {16.5f, 4.0f, 0.6f});
    m.Box({-16.5f, -4.0f, -0.6f}, {16.5f, -3.4f, 0.6f});
    for (int i = 0; i <= 6; ++i) {
        const float x = -16.0f + 32.0f * static_cast<float>(i) / 6;
        m.Box({x - 0.5f, -3.5f, -0.6f}, {x + 0.5f, 3.5f, 0.6f});
    }
    for (int i = 0; i < 6; ++i) {
        const float x0 = -16.0f + 32.0f * static_cast<float>(i) / 6, x1 = x0 + 32.0f / 6;
        const bool up = i % 2 == 0;
        m.Beam({x0 + 0.4f, up ? -3.2f : 3.2f, -0.45f}, {x1 - 0.4f, up ? 3.2f : -3.2f, -0.45f}, 0.3f);
        m.Beam({x0 + 0.4f, up ? -3.2f : 3.2f, 0.45f}, {x1 - 0.4f, up ? 3.2f : -3.2f, 0.45f}, 0.3f);
    }
    m.UseMaterial(m.AddMaterial(Plain(0.85f, 0.7f, 0.1f)));
    for (int i = 0; i < 16; ++i) {
        const float x = -15.5f + 2.0f * static_cast<float>(i);
        m.Box({x, -3.4f, -0.62f}, {x + 1.0f, -2.9f, 0.62f});
    }
    return m;
}

// Concrete wall 80 long, 6 high, 1.5 thick, bottom centre; the footing reaches below uneven ground.
MeshBuilder Wall80() {
    MeshBuilder m;
    m.SetUvScale(8);
    m.UseMaterial(m.AddMaterial(Textured("concrete.png", 0.05f, 4)));
    m.Box({-40.0f, -1.5f, -0.6f}, {40.0f, 5.6f, 0.6f});
    m.Box({-40.0f, 5.6f, -0.75f}, {40.0f, 6.0f, 0.75f});
    for (int i = 0; i <= 9; ++i) {
        const float x = -36.0f + 8.0f * static_cast<float>(i);
        m.Box({x - 0.45f, -1.5f, -0.75f}, {x + 0.45f, 5.6f, 0.75f});
    }
    return m;
}

// Broken mud-brick wall about 12 x 4 x 1 with a ragged top and fallen bricks.
MeshBuilder Ruin() {
    MeshBuilder m;
    m.SetUvScale(4);
    m.UseMaterial(m.AddMaterial(Textured("mudbrick.png", 0.05f, 4)));
    contentkit::HashSequence random(2401);
    for (int i = 0; i < 12; ++i) {
        const float x = -6.0f + static_cast<float>(i);
        const float centre = 1 - std::fabs(static_cast<float>(i) - 5.5f) / 6.5f;
        const float top = 1.2f + 2.8f * centre * random.Range(0.55f, 1.0f);
        m.Box({x, -0.5f, -0.5f}, {x + 1.0f, top, 0.5f});
    }
    for (int i = 0; i < 7; ++i) {
        const float x = random.Range(-5.5f, 5.5f), z = random.Range(0.8f, 1.8f) * (i % 2 ? 1.0f : -1.0f);
        m.SetTransform(Transform::RotateY(random.Range(0, 90)).Then(Transform::Translate({x, 0, z})));
        m.Box({-0.4f, -0.1f, -0.25f}, {0.4f, 0.3f, 0.25f});
    }
    m.SetTransform({});
    return m;
}

// A lumpy faceted boulder: a sphere of (rx, ry, rz) with hashed dents, its lower part sunk below the ground.
MeshBuilder Rock(float rx, float ry, float rz, float centre_y, uint32_t seed) {
    MeshBuilder m;
    m.SetUvScale(4);
    m.UseMaterial(m.AddMaterial(Textured("rock.png", 0.08f, 6)));
    constexpr int kSegments = 12, kRings = 7;
    auto point = [&](int ring, int seg) {
        const float phi = kPi * static_cast<float>(ring) / kRings;
        const float theta = 2 * kPi * static_cast<float>(seg % kSegments) / kSegments;
        const float bump =
            ring == 0 || ring == kRings ? 1.0f : 0.8f + 0.35f * contentkit::HashUnit(seed, ring, seg % kSegments);
        return Vec3{rx * bump * std::sin(phi) * std::cos(theta), centre_y + ry * bump * std::cos(phi),
                    rz * bump * std::sin(phi) * std::sin(theta)};
    };
    const Vec3 centre{0, centre_y, 0};
    for (int ring = 0; ring < kRings; ++ring) {
        for (int seg = 0; seg < kSegments; ++seg) {
            const Vec3 a = point(ring, seg), b = point(ring, seg + 1), c = point(ring + 1, seg + 1),
                       d = point(ring + 1, seg);
            const Vec3 mid = (a + b + c + d) * 0.25f;
            m.Polygon({a, b, c}, mid - centre);
            m.Polygon({a, c, d}, mid - centre);
        }
    }
    return m;
}

// Date palm, 9 high: a ringed trunk leaning a little and drooping fronds made as thin blades.
MeshBuilder Palm() {
    MeshBuilder m;
    const int trunk = m.AddMaterial(Textured("palm.png", 0.05f, 4));
    const int fronds = m.AddMaterial(Plain(0.3f, 0.5f, 0.18f, 0.1f, 8));
    m.UseMaterial(trunk);
    std::vector<LoftRing> rings;
    for (int i = 0; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        rings.push_back({8.4f * t, 0.35f * t * t, 0, 0.4f - 0.14f * t, 0.4f - 0.14f * t});
    }
    m.SetTransform(Transform::RotateX(-90).Then(Transform::Translate({0, -0.3f, 0})));
    m.Loft(rings, 10, true, 0.5f, 1.6f);
    m.SetTransform({});
    const Vec3 crown{0.35f, 8.1f, 0};
    m.UseMaterial(fronds);
    for (int k = 0; k < 9; ++k) {
        const float a = Radians(40.0f * static_cast<float>(k) + 10);
        const Vec3 out{std::cos(a), 0, std::sin(a)};
        const Vec3 side = Normalize(Cross(out, {0, 1, 0}));
        Vec3 p = crown;
        const float lift[4] = {0.55f, 0.2f, -0.4f, -0.9f};
        for (int s = 0; s < 4; ++s) {
            const float w0 = 0.55f - 0.12f * static_cast<float>(s), w1 = 0.55f - 0.12f * static_cast<float>(s + 1);
            const Vec3 q = p + out * 0.9f + Vec3{0, lift[s], 0};
            const Vec3 c[8] = {p - side * w0,
                               p + side * w0,
                               q + side * w1,
                               q - side * w1,
                               p - side * w0 + Vec3{0, 0.06f, 0},
                               p + side * w0 + Vec3{0, 0.06f, 0},
                               q + side * w1 + Vec3{0, 0.06f, 0},
                               q - side * w1 + Vec3{0, 0.06f, 0}};
            m.Hexahedron(c);
            p = q;
        }
    }
    m.UseMaterial(m.AddMaterial(Plain(0.45f, 0.3f, 0.12f)));
    for (int k = 0; k < 5; ++k) {
        const float a = Radians(72.0f * static_cast<float>(k));
        const Vec3 c = crown + Vec3{0.3f * std::cos(a), -0.35f, 0.3f * std::sin(a)};
        m.Box(c - Vec3{0.13f, 0.13f, 0.13f}, c + Vec3{0.13f, 0.13f, 0.13f});
    }
    return m;
}

MeshBuilder PalmColl() {
    MeshBuilder m;
    AddCollBox(m, {-0.4f, 0, -0.4f}, {0.4f, 9.0f, 0.4f});
    return m;
}

// Sandbag wall: three staggered courses of bags along an arc about 8 long, 1.2 high, bowing toward -z.
void SandbagArc(MeshBuilder& m, Vec3 centre, float radius, float half_angle_degrees, float rotation_degrees) {
    const Transform place = Transform::RotateY(rotation_degrees).Then(Transform::Translate(centre));
    for (int course = 0; course < 3; ++course) {
        const int bags = 9 - course;
        for (int i = 0; i < bags; ++i) {
            // Each course has one bag fewer and sits half a bag along, like a laid wall.
            const float t = (static_cast<float>(i) + 0.5f * static_cast<float>(course)) / 8;
            const float degrees = -half_angle_degrees + 2 * half_angle_degrees * t;
            const float a = Radians(degrees);
            const Vec3 p{radius * std::sin(a), 0.4f * static_cast<float>(course), radius * (std::cos(a) - 1)};
            m.SetTransform(Transform::RotateY(degrees).Then(Transform::Translate(p)).Then(place));
            m.TaperedBox({-0.46f, 0, -0.3f}, {0.46f, 0.4f, 0.3f}, 0.06f, 0.06f);
        }
    }
    m.SetTransform({});
}

MeshBuilder Sandbags() {
    MeshBuilder m;
    m.SetUvScale(1);
    m.UseMaterial(m.AddMaterial(Textured("sandbag.png", 0.05f, 4)));
    SandbagArc(m, {0, 0, 0}, 6, 36, 0);
    return m;
}

// Four crates and one on top: a stack 3 x 3 x 2.4.
MeshBuilder Crates() {
    MeshBuilder m;
    m.SetUvScale(1.2f);
    m.UseMaterial(m.AddMaterial(Textured("crate.png", 0.05f, 6)));
    for (float x : {-1.5f, 0.0f}) {
        for (float z : {-1.5f, 0.0f}) m.Box({x + 0.02f, 0, z + 0.02f}, {x + 1.48f, 1.2f, z + 1.48f});
    }
    m.SetTransform(Transform::RotateY(12));
    m.Box({-0.7f, 1.2f, -0.8f}, {0.6f, 2.4f, 0.5f});
    m.SetTransform({});
    return m;
}

// Open-front arched hangar 40 wide, 30 deep, 14 high, with a floor; the opening faces local +z.
MeshBuilder Hangar() {
    MeshBuilder m;
    m.SetUvScale(6);
    const int roof = m.AddMaterial(Textured("corrugated.png", 0.3f, 16));
    const int concrete = m.AddMaterial(Textured("concrete.png", 0.05f, 4));
    const int dark = m.AddMaterial(Plain(0.2f, 0.2f, 0.2f, 0.2f, 10));
    constexpr int kSegments = 18;
    constexpr float kRx = 20, kRy = 14, kThick = 0.35f, kBack = -15, kFront = 15;
    auto arch = [&](int k, float inset) {
        const float a = kPi * static_cast<float>(k) / kSegments;
        return Vec3{(kRx - inset) * std::cos(a), (kRy - inset) * std::sin(a), 0};
    };
    m.UseMaterial(roof);
    for (int k = 0; k < kSegments; ++k) {
        const Vec3 o0 = arch(k, 0), o1 = arch(k + 1, 0), i0 = arch(k, kThick), i1 = arch(k + 1, kThick);
        const Vec3 mid = (o0 + o1) * 0.5f;
        const Vec3 z0{0, 0, kBack}, z1{0, 0, kFront};
        m.Polygon({o0 + z0, o1 + z0, o1 + z1, o0 + z1}, mid);
        m.Polygon({i0 + z0, i1 + z0, i1 + z1, i0 + z1}, mid * -1.0f);
        m.Polygon({o0 + z1, o1 + z1, i1 + z1, i0 + z1}, {0, 0, 1});
        m.Polygon({o0 + z0, o1 + z0, i1 + z0, i0 + z0}, {0, 0, -1});
    }
    // The back wall closes the arch: an outer and an inner face.
    std::vector<Vec3> back_out, back_in;
    for (int k = 0; k <= kSegments; ++k) {
        back_out.push_back(arch(k, kThick) + Vec3{0, 0, kBack - 0.05f});
        back_in.push_back(arch(k, kThick) + Vec3{0, 0, kBack + 0.3f});
    }
    m.UseMaterial(dark);
    m.Polygon(back_out, {0, 0, -1});
    m.Polygon(back_in, {0, 0, 1});
    m.UseMaterial(concrete);
    m.Box({-20.5f, -1.0f, -15.5f}, {20.5f, 0.1f, 15.5f});
    // Ribs across the arch.
    m.UseMaterial(dark);
    for (float z : {-15.2f, -5.0f, 5.0f, 15.2f}) {
        for (int k = 0; k < kSegments; ++k) {
            m.Beam(arch(k, -0.1f) + Vec3{0, 0, z}, arch(k + 1, -0.1f) + Vec3{0, 0, z}, 0.3f);
        }
    }
    return m;
}

}  // namespace

void WriteMapObjects(Output& out) {
    const std::string dir = "data/map/object/";
    out.Mesh(dir + "drum.x", Drum());
    out.Mesh(dir + "BreakDrum02.x", BrokenDrum());
    out.Mesh(dir + "GasTank.x", GasTank(false));
    out.Mesh(dir + "GasTank_break.x", GasTank(true));
    out.Mesh(dir + "gate_wing.x", GateWing());
    out.Mesh(dir + "wall80.x", Wall80());
    out.Mesh(dir + "ruin01.x", Ruin());
    out.Mesh(dir + "rock_big.x", Rock(5.0f, 3.0f, 4.4f, 1.8f, 2501));
    out.Mesh(dir + "rock_small.x", Rock(2.0f, 1.5f, 1.8f, 0.9f, 2503));
    out.Mesh(dir + "palm.x", Palm());
    out.Mesh(dir + "palm_coll.x", PalmColl());
    out.Mesh(dir + "sandbags.x", Sandbags());
    out.Mesh(dir + "crates.x", Crates());
    out.Mesh(dir + "hangar.x", Hangar());
    out.Png(dir + "drum.png", DrumTexture());
    out.Png(dir + "tank_paint.png", TankPaintTexture());
    out.Png(dir + "burnt_tank.png", BurntTexture(512, 2305));
    out.Png(dir + "concrete.png", ConcreteTexture());
    out.Png(dir + "steel.png", SteelTexture());
    out.Png(dir + "mudbrick.png", MudBrickTexture());
    out.Png(dir + "rock.png", RockTexture());
    out.Png(dir + "palm.png", PalmTexture());
    out.Png(dir + "sandbag.png", SandbagTexture());
    out.Png(dir + "crate.png", CrateTexture());
    out.Png(dir + "corrugated.png", CorrugatedTexture());
}

}  // namespace meshgen
