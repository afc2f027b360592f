// The armed jeep: body, tyre, turret and six-barrel gun, their burnt versions and the collision box. The data
// file places the tyres at (+-0.9, -0.6, 1.35 / -1.0), the turret ring at (0, 0.5, -0.4) on the body and the gun
// pivot at (0, 0.5, 0.2) on the turret.
#include <cmath>

#include "contentkit/Noise.h"
#include "Textures.h"
#include "Vehicles.h"

namespace meshgen {

Material Textured(const std::string& texture, float specular, float power) {
    Material m;
    m.texture = texture;
    m.specular = specular;
    m.power = power;
    return m;
}

Material Plain(float r, float g, float b, float specular, float power) {
    Material m;
    m.r = r;
    m.g = g;
    m.b = b;
    m.specular = specular;
    m.power = power;
    return m;
}

Material Glowing(float r, float g, float b) {
    Material m = Plain(r, g, b, 0.4f, 30);
    m.emissive = 0.5f;
    return m;
}

void Dent(MeshBuilder& mesh, uint32_t seed, float amount) {
    for (Vertex& v : mesh.MutableVertices()) {
        const int32_t qx = static_cast<int32_t>(std::lround(v.position.x * 200));
        const int32_t qy = static_cast<int32_t>(std::lround(v.position.y * 200));
        const int32_t qz = static_cast<int32_t>(std::lround(v.position.z * 200));
        const int32_t key = qy * 7919 + qz;
        v.position.x += (contentkit::HashUnit(seed, qx, key) - 0.5f) * amount;
        v.position.y += (contentkit::HashUnit(seed + 1, qx, key) - 0.5f) * amount;
        v.position.z += (contentkit::HashUnit(seed + 2, qx, key) - 0.5f) * amount;
    }
}

void AddCollBox(MeshBuilder& mesh, Vec3 lo, Vec3 hi) {
    if (mesh.Materials().empty()) mesh.UseMaterial(mesh.AddMaterial(Plain(1, 1, 1, 0, 1)));
    mesh.Box(lo, hi);
}

namespace {

struct JeepLook {
    Material body, dark, seat, light, tail, rim, rubber, star;
};

JeepLook IntactLook() {
    return {Textured("jeep_camo.png", 0.25f, 18),
            Plain(0.2f, 0.21f, 0.18f, 0.35f, 24),
            Plain(0.3f, 0.24f, 0.16f),
            Glowing(1.0f, 0.95f, 0.75f),
            Glowing(0.9f, 0.12f, 0.08f),
            Plain(0.52f, 0.47f, 0.36f, 0.3f, 20),
            Textured("tire.png", 0.05f, 6),
            Plain(0.92f, 0.9f, 0.84f)};
}

JeepLook BurntLook() {
    const Material burnt = Textured("burnt.png", 0.05f, 6);
    const Material black = Plain(0.08f, 0.07f, 0.06f, 0.05f, 6);
    return {burnt, black, black, black, black, Plain(0.2f, 0.16f, 0.13f, 0.05f, 6), burnt, burnt};
}

// A block whose bottom face is inset: the chassis and hood taper toward the ground.
void InsetBlock(MeshBuilder& m, Vec3 lo, Vec3 hi, float inset_x, float inset_z) {
    const Vec3 c[8] = {{lo.x + inset_x, lo.y, lo.z + inset_z},
                       {hi.x - inset_x, lo.y, lo.z + inset_z},
                       {hi.x - inset_x, lo.y, hi.z - inset_z},
                       {lo.x + inset_x, lo.y, hi.z - inset_z},
                       {lo.x, hi.y, lo.z},
                       {hi.x, hi.y, lo.z},
                       {hi.x, hi.y, hi.z},
                       {lo.x, hi.y, hi.z}};
    m.Hexahedron(c);
}

// A bent sheet (fender) from (z0, y0) to (z1, y1) in the side view, thickness t, across x0..x1.
void SheetSegment(MeshBuilder& m, float x0, float x1, float z0, float y0, float z1, float y1, float t) {
    const Vec3 c[8] = {{x0, y0 - t, z0}, {x1, y0 - t, z0}, {x1, y1 - t, z1}, {x0, y1 - t, z1},
                       {x0, y0, z0},     {x1, y0, z0},     {x1, y1, z1},     {x0, y1, z1}};
    m.Hexahedron(c);
}

void Fenders(MeshBuilder& m, float side) {
    const float x0 = side * 0.64f, x1 = side * 1.1f;
    const float lo = std::fmin(x0, x1), hi = std::fmax(x0, x1);
    // Front wing over the front tyre, running down to the running board.
    SheetSegment(m, lo, hi, 0.5f, -0.12f, 0.78f, 0.24f, 0.05f);
    SheetSegment(m, lo, hi, 0.78f, 0.24f, 1.86f, 0.24f, 0.05f);
    SheetSegment(m, lo, hi, 1.86f, 0.24f, 2.0f, 0.06f, 0.05f);
    // Running board.
    SheetSegment(m, side > 0 ? 0.64f : -1.0f, side > 0 ? 1.0f : -0.64f, -0.2f, -0.12f, 0.5f, -0.12f, 0.05f);
    // Rear wing over the rear tyre.
    SheetSegment(m, lo, hi, -0.2f, -0.12f, -0.34f, 0.24f, 0.05f);
    SheetSegment(m, lo, hi, -0.34f, 0.24f, -1.68f, 0.24f, 0.05f);
    SheetSegment(m, lo, hi, -1.68f, 0.24f, -1.95f, 0.0f, 0.05f);
}

// A five-pointed star lying on the plane through `centre` with normal `up`, fanned from its centre.
void Star(MeshBuilder& m, Vec3 centre, float radius, Vec3 forward, Vec3 up) {
    const Vec3 right = Normalize(Cross(up, forward));
    std::vector<Vec3> points{centre};
    for (int i = 0; i <= 10; ++i) {
        const float angle = Radians(90.0f + 36.0f * static_cast<float>(i % 10));
        const float r = i % 2 == 0 ? radius : radius * 0.4f;
        points.push_back(centre + right * (r * std::cos(angle)) + forward * (r * std::sin(angle)));
    }
    m.Polygon(points, up);
}

MeshBuilder JeepBody(bool burnt) {
    const JeepLook look = burnt ? BurntLook() : IntactLook();
    MeshBuilder m;
    m.SetUvScale(1.6f);
    const int body = m.AddMaterial(look.body), dark = m.AddMaterial(look.dark), seat = m.AddMaterial(look.seat);
    const int light = m.AddMaterial(look.light), tail = m.AddMaterial(look.tail), star = m.AddMaterial(look.star);
    const float bottom = burnt ? -0.5f : -0.45f;

    m.UseMaterial(body);
    InsetBlock(m, {-0.72f, bottom, -1.95f}, {0.72f, -0.05f, 1.98f}, 0.06f, 0.1f);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side > 0 ? 0.64f : -0.72f;
        m.Box({x0, -0.05f, -1.95f}, {x0 + 0.08f, 0.22f, 0.56f});
        Fenders(m, side);
    }
    m.Box({-0.64f, -0.05f, -1.95f}, {0.64f, 0.22f, -1.87f});
    // Hood, sloping a little toward the grille; the dash closes the cabin in front.
    const Vec3 hood[8] = {{-0.66f, -0.05f, 0.55f}, {0.66f, -0.05f, 0.55f}, {0.66f, -0.05f, 1.98f},
                          {-0.66f, -0.05f, 1.98f}, {-0.6f, 0.25f, 0.55f},  {0.6f, 0.25f, 0.55f},
                          {0.6f, 0.2f, 1.94f},     {-0.6f, 0.2f, 1.94f}};
    m.Hexahedron(hood);
    m.Box({-0.64f, -0.05f, 0.47f}, {0.64f, 0.3f, 0.56f});

    if (!burnt) {
        m.UseMaterial(star);
        const Vec3 hood_up = Normalize(Cross(Vec3{0, -0.05f, 1.39f}, Vec3{1, 0, 0}));
        Star(m, {0, 0.2287f, 1.25f}, 0.3f, Vec3{0, -0.036f, 1}, hood_up);
    }

    // Grille, lamps and bumper.
    m.UseMaterial(dark);
    m.Box({-0.46f, -0.32f, 1.975f}, {0.46f, 0.14f, 1.995f});
    m.UseMaterial(body);
    for (int i = 0; i < 7; ++i) {
        const float x = -0.39f + 0.13f * static_cast<float>(i);
        m.Box({x - 0.025f, -0.3f, 1.99f}, {x + 0.025f, 0.12f, 2.0f});
    }
    m.UseMaterial(light);
    for (float x : {-0.55f, 0.55f}) m.Cylinder({x, 0.02f, 1.95f}, {x, 0.02f, 2.0f}, 0.09f, 10);
    m.UseMaterial(tail);
    for (float x : {-0.56f, 0.56f}) m.Box({x - 0.06f, -0.05f, -1.98f}, {x + 0.06f, 0.05f, -1.95f});
    m.UseMaterial(dark);
    m.Box({-0.86f, -0.45f, 1.88f}, {0.86f, -0.32f, 2.0f});
    m.Box({-0.8f, -0.45f, -2.0f}, {0.8f, -0.34f, -1.9f});
    // Axles and differentials under the chassis, where the tyres hang.
    for (float z : {1.35f, -1.0f}) {
        m.Beam({-0.72f, -0.6f, z}, {0.72f, -0.6f, z}, 0.11f);
        m.Cylinder({0, -0.6f, z - 0.14f}, {0, -0.6f, z + 0.14f}, 0.16f, 10);
    }
    m.Beam({0, -0.52f, -0.9f}, {0, -0.52f, 1.25f}, 0.08f);

    // Turret pedestal base on the rear deck.
    m.Cylinder({0, -0.05f, -0.4f}, {0, 0.0f, -0.4f}, 0.32f, 14);
    m.Cylinder({0, 0.0f, -0.4f}, {0, 0.3f, -0.4f}, 0.15f, 12);

    // Roll bar behind the seats (bent in the wreck).
    const float lean = burnt ? 0.22f : 0.0f;
    for (float x : {-0.66f, 0.66f}) {
        m.Beam({x, 0.2f, -0.75f}, {x + lean, 0.87f - lean * 0.5f, -0.75f}, 0.07f);
        m.Beam({x + lean, 0.84f - lean * 0.5f, -0.77f}, {x, 0.2f, -1.6f}, 0.06f);
    }
    m.Beam({-0.7f + lean, 0.87f - lean * 0.5f, -0.75f}, {0.7f + lean, 0.87f - lean * 0.5f, -0.75f}, 0.07f);

    // Jerry cans in the rear corners.
    m.UseMaterial(burnt ? dark : m.AddMaterial(Plain(0.28f, 0.32f, 0.2f, 0.2f, 14)));
    for (float x : {-0.6f, 0.35f}) m.Box({x, -0.05f, -1.86f}, {x + 0.25f, 0.36f, -1.62f});

    m.UseMaterial(seat);
    for (float x : {-0.33f, 0.33f}) {
        m.Box({x - 0.22f, -0.05f, 0.02f}, {x + 0.22f, 0.09f, 0.42f});
        const Vec3 back[8] = {{x - 0.22f, 0.09f, -0.04f}, {x + 0.22f, 0.09f, -0.04f}, {x + 0.22f, 0.09f, 0.05f},
                              {x - 0.22f, 0.09f, 0.05f},  {x - 0.2f, 0.52f, -0.14f},  {x + 0.2f, 0.52f, -0.14f},
                              {x + 0.2f, 0.52f, -0.06f},  {x - 0.2f, 0.52f, -0.06f}};
        m.Hexahedron(back);
    }
    if (!burnt) {
        // Windshield frame and steering wheel.
        m.UseMaterial(dark);
        m.Beam({-0.62f, 0.25f, 0.54f}, {-0.62f, 0.8f, 0.4f}, 0.05f);
        m.Beam({0.62f, 0.25f, 0.54f}, {0.62f, 0.8f, 0.4f}, 0.05f);
        m.Beam({-0.65f, 0.8f, 0.4f}, {0.65f, 0.8f, 0.4f}, 0.05f);
        m.Beam({-0.33f, 0.1f, 0.5f}, {-0.33f, 0.36f, 0.36f}, 0.04f);
        m.Cylinder({-0.33f, 0.34f, 0.37f}, {-0.33f, 0.37f, 0.34f}, 0.15f, 12);
    }
    if (burnt) Dent(m, 505, 0.06f);
    return m;
}

// The tyre: axle along x, radius 0.7, width 0.4, chevron lugs (the two halves are offset by one lug) and a
// tan rim with a hub cap and lug nuts, so that the roll shows. The wreck's tyre is deflated and charred.
MeshBuilder JeepTyre(bool burnt) {
    const JeepLook look = burnt ? BurntLook() : IntactLook();
    MeshBuilder m;
    const int rubber = m.AddMaterial(look.rubber), rim = m.AddMaterial(look.rim), dark = m.AddMaterial(look.dark);
    constexpr int kLugs = 32;
    constexpr float kOuter = 0.7f, kGroove = 0.655f, kSidewall = 0.47f, kHalf = 0.2f;
    auto radius_of = [](int half, int i) { return ((i + half) % 2 == 0) ? kOuter : kGroove; };
    auto angle_of = [](int i) { return static_cast<float>(i) / kLugs * 2 * kPi; };
    auto at = [](float x, float r, float a) { return Vec3{x, r * std::sin(a), r * std::cos(a)}; };
    auto radial = [](float a) { return Vec3{0, std::sin(a), std::cos(a)}; };
    m.UseMaterial(rubber);
    for (int half = 0; half < 2; ++half) {
        const float x0 = half == 0 ? -kHalf : 0, x1 = half == 0 ? 0 : kHalf;
        const float side = half == 0 ? -1.0f : 1.0f;
        for (int i = 0; i < kLugs; ++i) {
            const float a0 = angle_of(i), a1 = angle_of(i + 1), r = radius_of(half, i);
            const float v0 = static_cast<float>(i) / kLugs * 4, v1 = static_cast<float>(i + 1) / kLugs * 4;
            // Tread face.
            const uint32_t t0 = m.AddRawVertex({at(x0, r, a0), radial(a0), x0 / 0.4f + 0.5f, v0});
            const uint32_t t1 = m.AddRawVertex({at(x1, r, a0), radial(a0), x1 / 0.4f + 0.5f, v0});
            const uint32_t t2 = m.AddRawVertex({at(x1, r, a1), radial(a1), x1 / 0.4f + 0.5f, v1});
            const uint32_t t3 = m.AddRawVertex({at(x0, r, a1), radial(a1), x0 / 0.4f + 0.5f, v1});
            const Vec3 out = radial((a0 + a1) * 0.5f);
            m.AddRawTriangle(t0, t1, t2, out);
            m.AddRawTriangle(t0, t2, t3, out);
            // Step between this lug and the previous one, facing the lower side.
            const float r_prev = radius_of(half, (i + kLugs - 1) % kLugs);
            const Vec3 tangent{0, std::cos(a0), -std::sin(a0)};
            m.Polygon({at(x0, r_prev, a0), at(x1, r_prev, a0), at(x1, r, a0), at(x0, r, a0)},
                      r > r_prev ? tangent * -1.0f : tangent);
            // Sidewall.
            const float xs = half == 0 ? -kHalf : kHalf;
            m.Polygon({at(xs, kSidewall, a0), at(xs, r, a0), at(xs, r, a1), at(xs, kSidewall, a1)}, {side, 0, 0});
            if (half == 0) {
                // Step between the two halves at x = 0, facing the half with the lower lug.
                const float r_other = radius_of(1, i);
                m.Polygon({at(0, r, a0), at(0, r_other, a0), at(0, r_other, a1), at(0, r, a1)},
                          {r > r_other ? 1.0f : -1.0f, 0, 0});
            }
        }
    }
    // Rim: a recessed dish on each side with a hub cap and five lug nuts.
    m.UseMaterial(rim);
    for (float side : {-1.0f, 1.0f}) {
        m.SetTransform(Transform::RotateY(side > 0 ? 90.0f : -90.0f));
        m.Lathe({{kSidewall, kHalf}, {0.42f, kHalf}, {0.42f, 0.12f}, {0.2f, 0.1f}, {0.0f, 0.1f}}, 24, 1, 1);
        m.UseMaterial(dark);
        m.Lathe({{0.11f, 0.1f}, {0.11f, 0.19f}, {0.0f, 0.19f}}, 12, 1, 1);
        m.UseMaterial(rim);
        for (int k = 0; k < 5; ++k) {
            const float a = Radians(72.0f * static_cast<float>(k));
            const Vec3 c{0.2f * std::cos(a), 0.2f * std::sin(a), 0.1f};
            m.Cylinder(c, c + Vec3{0, 0, 0.05f}, 0.03f, 6);
        }
        m.SetTransform({});
    }
    if (burnt) {
        // Deflated: the lower part squashes onto a flat patch and the whole tyre sags.
        for (Vertex& v : m.MutableVertices()) {
            v.position.y = v.position.y < 0 ? std::fmax(v.position.y * 0.8f, -0.5f) : v.position.y * 0.92f;
            if (v.position.y < -0.3f) v.position.x *= 1.15f;
        }
        Dent(m, 707, 0.05f);
    }
    return m;
}

// The turret: pedestal, swivel ring, yoke with the gun between its arms, a shield with a window around the
// barrels, spade grips and an ammunition box. Origin at the ring pivot, +z toward the aim point.
MeshBuilder JeepTurret() {
    const JeepLook look = IntactLook();
    MeshBuilder m;
    m.SetUvScale(1.0f);
    const int body = m.AddMaterial(look.body), dark = m.AddMaterial(look.dark);
    m.UseMaterial(dark);
    m.Cylinder({0, -0.22f, 0}, {0, -0.14f, 0}, 0.22f, 14);
    m.Cylinder({0, -0.2f, 0}, {0, 0.12f, 0}, 0.09f, 10);
    m.Box({-0.28f, 0.1f, -0.25f}, {0.28f, 0.16f, 0.36f});
    for (float x : {-0.28f, 0.22f}) m.Box({x, 0.16f, -0.02f}, {x + 0.06f, 0.6f, 0.36f});
    for (float x : {-0.14f, 0.14f}) {
        m.Beam({x, 0.5f, -0.12f}, {x, 0.44f, -0.42f}, 0.035f);
        m.Beam({x - 0.05f, 0.44f, -0.42f}, {x + 0.05f, 0.44f, -0.42f}, 0.045f);
    }
    m.UseMaterial(body);
    // Shield, leaning back a little; the window leaves the six barrels free.
    const float z0 = 0.56f, z1 = 0.62f, lean = 0.06f;
    auto plate = [&](float x0, float x1, float y0, float y1) {
        const float zb = z0 + lean * (1 - y0), zt = z0 + lean * (1 - y1);
        const Vec3 c[8] = {{x0, y0, zb}, {x1, y0, zb}, {x1, y0, zb + z1 - z0}, {x0, y0, zb + z1 - z0},
                           {x0, y1, zt}, {x1, y1, zt}, {x1, y1, zt + z1 - z0}, {x0, y1, zt + z1 - z0}};
        m.Hexahedron(c);
    };
    plate(-0.56f, -0.21f, 0.12f, 0.96f);
    plate(0.21f, 0.56f, 0.12f, 0.96f);
    plate(-0.21f, 0.21f, 0.75f, 0.96f);
    plate(-0.21f, 0.21f, 0.12f, 0.27f);
    m.Beam({-0.56f, 0.14f, 0.58f}, {-0.28f, 0.14f, 0.2f}, 0.05f);
    m.Beam({0.56f, 0.14f, 0.58f}, {0.28f, 0.14f, 0.2f}, 0.05f);
    // Ammunition box on the left of the gun, with a feed chute.
    m.UseMaterial(m.AddMaterial(Plain(0.3f, 0.33f, 0.2f, 0.2f, 14)));
    m.Box({-0.52f, 0.2f, -0.12f}, {-0.32f, 0.5f, 0.3f});
    m.UseMaterial(dark);
    m.Beam({-0.32f, 0.44f, 0.1f}, {-0.17f, 0.5f, 0.1f}, 0.08f);
    return m;
}

// The gun: housing (r 0.18, z -0.3..0.3) and six barrels from z 0.1 to 1.25 around the z axis, with clamps;
// everything centred on z since it spins.
MeshBuilder JeepGun() {
    const JeepLook look = IntactLook();
    MeshBuilder m;
    const int dark = m.AddMaterial(look.dark), steel = m.AddMaterial(Plain(0.34f, 0.35f, 0.36f, 0.5f, 40));
    m.UseMaterial(dark);
    m.Lathe({{0, -0.3f}, {0.14f, -0.3f}, {0.18f, -0.25f}, {0.18f, 0.25f}, {0.14f, 0.3f}, {0, 0.3f}}, 16);
    m.Lathe({{0, 0.3f}, {0.13f, 0.3f}, {0.13f, 0.38f}, {0, 0.38f}}, 14);
    for (float z : {0.86f, 1.17f}) m.Lathe({{0, z}, {0.125f, z}, {0.125f, z + 0.06f}, {0, z + 0.06f}}, 14);
    m.UseMaterial(steel);
    for (int k = 0; k < 6; ++k) {
        const float a = Radians(60.0f * static_cast<float>(k));
        const Vec3 c{0.085f * std::cos(a), 0.085f * std::sin(a), 0};
        m.Cylinder(c + Vec3{0, 0, 0.1f}, c + Vec3{0, 0, 1.25f}, 0.03f, 8);
    }
    m.Cylinder({0, 0, 0.38f}, {0, 0, 1.2f}, 0.03f, 8);
    return m;
}

// Bullets and the camera hit this box; its front stops at z 1.8 so that the muzzle, still 2.26 from the ring
// pivot when the turret dips 20 degrees forward, stays outside it together with the first units of its shots.
MeshBuilder JeepColl() {
    MeshBuilder m;
    AddCollBox(m, {-1.1f, -0.55f, -2.0f}, {1.1f, 0.25f, 1.8f});
    return m;
}

}  // namespace

void WriteJeep(Output& out) {
    const std::string dir = "data/chara/jeep/";
    out.Mesh(dir + "body.x", JeepBody(false));
    out.Mesh(dir + "body_break.x", JeepBody(true));
    out.Mesh(dir + "tire.x", JeepTyre(false));
    out.Mesh(dir + "tire_break.x", JeepTyre(true));
    out.Mesh(dir + "turret.x", JeepTurret());
    out.Mesh(dir + "gun.x", JeepGun());
    out.Mesh(dir + "coll.x", JeepColl());
    out.Png(dir + "jeep_camo.png", CamoTexture(512, 11, Rgb(196, 170, 120), Rgb(160, 128, 84), Rgb(104, 88, 62)));
    out.Png(dir + "tire.png", TireTexture(256));
    out.Png(dir + "burnt.png", BurntTexture(512, 13));
    out.Png(dir + "TireMarks02.png", TireMarksTexture());
    out.Png(dir + "MuzzleFlash.png", JeepMuzzleFlashTexture());
}

}  // namespace meshgen
