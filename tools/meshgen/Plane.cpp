// The enemy transport plane: a four-engine high-wing body with its gear down (the origin floats 2.6 over the
// ground), one three-blade propeller drawn at the four "pro" offsets, and a collision mesh of three boxes.
#include <cmath>

#include "Textures.h"
#include "Vehicles.h"

namespace meshgen {

namespace {

// Propeller hubs, left outer to right outer, as the data file places them.
constexpr Vec3 kPropellers[4] = {{-9, 0.6f, 2.6f}, {-4.5f, 0.6f, 3.0f}, {4.5f, 0.6f, 3.0f}, {9, 0.6f, 2.6f}};

std::vector<Vec3> Section(const std::vector<std::pair<float, float>>& zy, float x, float scale, float z_centre,
                          float y_centre) {
    std::vector<Vec3> points;
    for (const auto& [z, y] : zy) {
        points.push_back({x, y_centre + (y - y_centre) * scale, z_centre + (z - z_centre) * scale});
    }
    return points;
}

std::vector<Vec3> Ring(float cx, float y, float cz, float radius, int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({cx + radius * std::cos(a), y, cz + radius * std::sin(a)});
    }
    return points;
}

void Fuselage(MeshBuilder& m) {
    // Each ring is z, centre x, centre y and the two half-sizes, from tail to nose. The centre
    // climbs to 0.95 at the tail, so the belly sweeps up from -1.3 to 0.77 while the top only
    // drops from 1.3 to 1.13.
    m.Loft({{-10.0f, 0.0f, 0.95f, 0.22f, 0.18f},
            {-9.0f, 0.0f, 0.8f, 0.55f, 0.45f},
            {-7.0f, 0.0f, 0.45f, 0.95f, 0.85f},
            {-5.0f, 0.0f, 0.15f, 1.2f, 1.15f},
            {-3.0f, 0.0f, 0.0f, 1.3f, 1.3f},
            {7.0f, 0.0f, 0.0f, 1.3f, 1.3f},
            {8.5f, 0.0f, 0.0f, 1.25f, 1.25f},
            {9.5f, 0.0f, -0.1f, 1.0f, 0.95f},
            {10.2f, 0.0f, -0.15f, 0.6f, 0.55f},
            {10.5f, 0.0f, -0.1f, 0.15f, 0.15f}},
           18, true, 2, 4);
}

void Wings(MeshBuilder& m) {
    const std::vector<std::pair<float, float>> airfoil = {{2.5f, 1.36f},  {1.7f, 1.5f}, {0.0f, 1.47f},
                                                          {-1.5f, 1.32f}, {0.0f, 1.2f}, {1.7f, 1.22f}};
    for (float side : {-1.0f, 1.0f}) {
        m.Prismatoid(Section(airfoil, side * 0.8f, 1, 0.5f, 1.35f), Section(airfoil, side * 6.0f, 1, 0.5f, 1.35f));
        m.Prismatoid(Section(airfoil, side * 6.0f, 1, 0.5f, 1.35f), Section(airfoil, side * 15.0f, 0.6f, 0.5f, 1.35f));
    }
    // Tailplane and fin.
    const std::vector<std::pair<float, float>> tail_root = {{-7.6f, 0.95f},  {-8.3f, 1.03f}, {-9.8f, 1.0f},
                                                            {-10.1f, 0.95f}, {-9.8f, 0.9f},  {-8.3f, 0.88f}};
    for (float side : {-1.0f, 1.0f}) {
        // Scale 1 leaves the root as listed. The tip shrinks about z -9.2, so the leading edge
        // goes from -7.6 back to -8.32 and the trailing edge from -10.1 forward to about -9.7.
        m.Prismatoid(Section(tail_root, side * 0.3f, 1, -8.85f, 0.95f),
                     Section(tail_root, side * 5.5f, 0.55f, -9.2f, 0.95f));
    }
    auto fin_section = [](float y, std::vector<std::pair<float, float>> xz) {
        std::vector<Vec3> points;
        for (const auto& [x, z] : xz) points.push_back({x, y, z});
        return points;
    };
    m.Prismatoid(
        fin_section(0.95f,
                    {{0, -6.4f}, {0.16f, -7.4f}, {0.16f, -9.6f}, {0, -10.15f}, {-0.16f, -9.6f}, {-0.16f, -7.4f}}),
        fin_section(5.0f, {{0, -8.7f}, {0.08f, -9.1f}, {0.08f, -9.9f}, {0, -10.3f}, {-0.08f, -9.9f}, {-0.08f, -9.1f}}));
}

void Nacelles(MeshBuilder& m) {
    for (const Vec3& p : kPropellers) {
        // The nacelle ends 0.15 behind the hub, while the spinner's base reaches 0.35 behind it,
        // so the base sits 0.2 inside the nacelle and no gap shows.
        const float front = p.z - 0.15f;
        std::vector<LoftRing> rings;
        for (const auto& [dz, r] : std::vector<std::pair<float, float>>{
                 {-5.8f, 0.12f}, {-4.8f, 0.42f}, {-3.3f, 0.62f}, {-1.3f, 0.65f}, {-0.35f, 0.58f}, {0.0f, 0.42f}}) {
            rings.push_back({front + dz, p.x, p.y, r, r});
        }
        m.Loft(rings, 14, true, 1, 3);
    }
}

void Gear(MeshBuilder& m, int dark, int rubber) {
    m.UseMaterial(dark);
    for (float x : {-4.5f, 4.5f}) {
        m.Beam({x, 0.05f, -0.2f}, {x, -2.2f, -0.2f}, 0.16f);
        m.Beam({x - 0.42f, -2.2f, -0.2f}, {x + 0.42f, -2.2f, -0.2f}, 0.1f);
        m.Beam({x, -0.2f, 0.8f}, {x, -1.6f, -0.2f}, 0.08f);
    }
    m.Beam({0, -1.0f, 8.0f}, {0, -2.3f, 8.0f}, 0.12f);
    m.UseMaterial(rubber);
    for (float x : {-4.5f, 4.5f}) {
        // Each wheel pair spans -0.38 to -0.1 and 0.1 to 0.38 around its strut. Axle height -2.2
        // less radius 0.4 gives -2.6, the ground level; the nose wheel reaches it too, with -2.3
        // less 0.3.
        for (float dx : {-0.38f, 0.1f}) m.Cylinder({x + dx, -2.2f, -0.2f}, {x + dx + 0.28f, -2.2f, -0.2f}, 0.4f, 14);
    }
    m.Cylinder({-0.15f, -2.3f, 8.0f}, {0.15f, -2.3f, 8.0f}, 0.3f, 12);
}

void Windows(MeshBuilder& m) {
    m.TaperedBox({-0.72f, 0.62f, 8.2f}, {0.72f, 1.02f, 9.3f}, 0.12f, 0.25f, {0, 0, -0.1f});
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 7; ++i) {
            const float z = -4.0f + 1.5f * static_cast<float>(i);
            // x0 is the lower x on both sides, so the box stays ordered lo to hi. The outer face
            // lands at 1.32 or -1.32, just beyond the fuselage half-width of 1.3.
            const float x0 = side > 0 ? 1.27f : -1.32f;
            m.Box({x0, 0.25f, z}, {x0 + 0.05f, 0.55f, z + 0.32f});
        }
    }
}

void Roundels(MeshBuilder& m, int red, int white) {
    for (float side : {-1.0f, 1.0f}) {
        m.UseMaterial(red);
        // At x 11 the tapered wing peaks at about y 1.467, so the red disc at 1.472 clears it. The
        // white disc sits another 0.004 higher, as coplanar faces would flicker.
        m.Polygon(Ring(side * 11.0f, 1.472f, 0.75f, 0.85f, 20), {0, 1, 0});
        m.UseMaterial(white);
        m.Polygon(Ring(side * 11.0f, 1.476f, 0.75f, 0.4f, 20), {0, 1, 0});
    }
}

MeshBuilder PlaneBody() {
    MeshBuilder m;
    m.SetUvScale(4.0f);
    const int body = m.AddMaterial(Textured("plane_camo.png", 0.25f, 20));
    const int glass = m.AddMaterial(Plain(0.1f, 0.14f, 0.2f, 0.8f, 40));
    const int dark = m.AddMaterial(Plain(0.18f, 0.18f, 0.17f, 0.3f, 20));
    const int rubber = m.AddMaterial(Plain(0.08f, 0.08f, 0.08f, 0.05f, 6));
    const int red = m.AddMaterial(Plain(0.62f, 0.1f, 0.08f));
    const int white = m.AddMaterial(Plain(0.93f, 0.92f, 0.88f));
    // Fuselage, Wings, Nacelles and Windows draw with whatever material is current, so it must be
    // set before them. Roundels and Gear switch materials themselves.
    m.UseMaterial(body);
    Fuselage(m);
    Wings(m);
    Nacelles(m);
    m.UseMaterial(glass);
    Windows(m);
    Roundels(m, red, white);
    Gear(m, dark, rubber);
    return m;
}

// Hub at the origin, three twisted blades of radius 1.5 in the x-y plane with yellow tips.
MeshBuilder Propeller() {
    MeshBuilder m;
    const int spinner = m.AddMaterial(Plain(0.55f, 0.55f, 0.52f, 0.4f, 30));
    const int blade = m.AddMaterial(Plain(0.12f, 0.12f, 0.12f, 0.2f, 16));
    const int tip = m.AddMaterial(Plain(0.95f, 0.78f, 0.1f));
    m.UseMaterial(spinner);
    m.Lathe({{0, -0.35f}, {0.3f, -0.35f}, {0.32f, -0.1f}, {0.25f, 0.2f}, {0.12f, 0.4f}, {0, 0.48f}}, 14);
    auto section = [](float r, float chord, float pitch_degrees) {
        const float c = std::cos(Radians(pitch_degrees)), s = std::sin(Radians(pitch_degrees));
        const float h = chord * 0.5f, t = 0.035f;
        std::vector<Vec3> points;
        for (const auto& [a, b] : std::vector<std::pair<float, float>>{{-h, -t}, {h, -t}, {h, t}, {-h, t}}) {
            points.push_back({a * c - b * s, r, a * s + b * c});
        }
        return points;
    };
    for (int k = 0; k < 3; ++k) {
        m.SetTransform(Transform::RotateZ(120.0f * static_cast<float>(k)));
        m.UseMaterial(blade);
        // The pitch falls from 38 degrees at the root to 12 at the tip. The root at radius 0.2
        // starts inside the spinner, and the tip solid reuses the section at 1.25 so that the two
        // colours join exactly.
        m.Prismatoid(section(0.2f, 0.3f, 38), section(1.25f, 0.22f, 16));
        m.UseMaterial(tip);
        m.Prismatoid(section(1.25f, 0.22f, 16), section(1.5f, 0.16f, 12));
    }
    m.SetTransform({});
    return m;
}

MeshBuilder PlaneColl() {
    MeshBuilder m;
    // The boxes follow the fuselage, the wing span and the fin; the gear and the tailplane tips
    // have none.
    AddCollBox(m, {-1.4f, -1.4f, -10.0f}, {1.4f, 1.4f, 10.5f});
    AddCollBox(m, {-15.0f, 1.1f, -1.5f}, {15.0f, 1.6f, 2.5f});
    AddCollBox(m, {-0.2f, 1.4f, -10.3f}, {0.2f, 5.0f, -6.4f});
    return m;
}

}  // namespace

void WritePlane(Output& out) {
    const std::string dir = "data/chara/plane/";
    out.Mesh(dir + "body.x", PlaneBody());
    out.Mesh(dir + "prop.x", Propeller());
    out.Mesh(dir + "coll.x", PlaneColl());
    // The file name must equal the texture name given to the body material, which is looked up in
    // the mesh's own folder.
    out.Png(dir + "plane_camo.png", CamoTexture(1024, 31, Rgb(176, 164, 132), Rgb(138, 132, 112), Rgb(96, 96, 88)));
}

}  // namespace meshgen
