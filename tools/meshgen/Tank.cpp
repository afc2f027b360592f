// The enemy tank. Body origin 2.6 above the ground (ground at y -2.6 in the body frame); the turret ("barrett")
// turns on the body at (0, 0.1, -0.4) and the barrel ("turret") tilts on the turret at (0, 0.7, 1.3).
#include <cmath>

#include "Textures.h"
#include "Vehicles.h"

namespace meshgen {

namespace {

// Distances of the track's edges from the centre line. The hull reuses them: its lower part fills
// the space between the inner edges and its upper part reaches the outer edges, so a change here
// reshapes both.
constexpr float kTrackInner = 1.2f, kTrackOuter = 1.8f;
// Centre less radius is -2.6, the ground; centre plus radius is -1.4, the height at which Hull's
// upper part starts as a literal number. The wheels also rely on these values through literals, so
// change them together.
constexpr float kTrackEndZ = 3.0f, kTrackRadius = 0.6f, kTrackCentreY = -2.0f, kTrackThickness = 0.1f;
// The tread texture moves by the tank's speed times 0.12 in v per frame: v runs 0.12 per unit along the loop.
constexpr float kTrackVPerUnit = 0.12f;

// The materials of one state of the tank. Both makers below fill it by position, so the field
// order must match them.
struct TankLook {
    Material hull, dark, rubber, wheel, track, stowage, light;
};

TankLook IntactTankLook() {
    return {Textured("tank_camo.png", 0.25f, 18), Plain(0.17f, 0.18f, 0.16f, 0.3f, 24),
            Plain(0.1f, 0.1f, 0.1f, 0.05f, 6),    Plain(0.36f, 0.38f, 0.3f, 0.2f, 16),
            Textured("track.png", 0.3f, 20),      Plain(0.4f, 0.38f, 0.28f),
            Glowing(1.0f, 0.95f, 0.75f)};
}

TankLook BurntTankLook() {
    // The seven slots hold only four distinct materials here; AddMaterial gives equal ones the
    // same index.
    const Material burnt = Textured("burnt.png", 0.05f, 6);
    const Material black = Plain(0.07f, 0.06f, 0.05f, 0.05f, 6);
    return {burnt, black, black, Plain(0.16f, 0.13f, 0.11f, 0.05f, 6), Plain(0.12f, 0.1f, 0.09f, 0.05f, 6),
            burnt, black};
}

// A point of the loop in the side view, with its outward unit normal and its distance from the
// start, which becomes v.
struct PathPoint {
    float z, y, nz, ny, along;
};

// The outer surface of a track loop in the side view, starting on the top run at z 0 and heading forward,
// so that the ground run goes front to back (v increasing) and the only seam in v lies on the top run,
// under the hull.
std::vector<PathPoint> TrackPath() {
    std::vector<PathPoint> path;
    auto add = [&](float z, float y, float nz, float ny) {
        float along = 0;
        if (!path.empty()) {
            const PathPoint& p = path.back();
            along = p.along + std::sqrt((z - p.z) * (z - p.z) + (y - p.y) * (y - p.y));
        }
        path.push_back({z, y, nz, ny, along});
    };
    const float top = kTrackCentreY + kTrackRadius, bottom = kTrackCentreY - kTrackRadius;
    constexpr int kRun = 10, kHalfRun = 5, kCurve = 8;
    for (int i = 0; i < kHalfRun; ++i) add(kTrackEndZ * static_cast<float>(i) / kHalfRun, top, 0, 1);
    // Each part stops one step short, because the next part's first point supplies its end. This
    // curve starts at z 3.0 on top, reaches 3.6 at phi 90 degrees and leaves the bottom point to
    // the ground run.
    for (int i = 0; i < kCurve; ++i) {
        const float phi = kPi * static_cast<float>(i) / kCurve;
        add(kTrackEndZ + kTrackRadius * std::sin(phi), kTrackCentreY + kTrackRadius * std::cos(phi), std::sin(phi),
            std::cos(phi));
    }
    for (int i = 0; i < kRun; ++i) add(kTrackEndZ - 2 * kTrackEndZ * static_cast<float>(i) / kRun, bottom, 0, -1);
    for (int i = 0; i < kCurve; ++i) {
        const float phi = kPi * static_cast<float>(i) / kCurve;
        add(-kTrackEndZ - kTrackRadius * std::sin(phi), kTrackCentreY - kTrackRadius * std::cos(phi), -std::sin(phi),
            -std::cos(phi));
    }
    // The inclusive bound closes the loop: the last point repeats the position of the first but
    // carries the full length of about 15.75, so v ends near 1.89 instead of falling back to 0.
    // The 37 points make 36 segments.
    for (int i = 0; i <= kHalfRun; ++i) add(-kTrackEndZ + kTrackEndZ * static_cast<float>(i) / kHalfRun, top, 0, 1);
    return path;
}

void TrackLoop(MeshBuilder& m, float side, int track_material, int edge_material) {
    const std::vector<PathPoint> path = TrackPath();
    const float x0 = side * kTrackInner, x1 = side * kTrackOuter;
    m.UseMaterial(track_material);
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const PathPoint& a = path[k];
        const PathPoint& b = path[k + 1];
        // Surface 0 is the outside. Surface 1 lies 0.1 further in with its normals reversed, so
        // the loop can be seen from within too; it keeps the same v.
        for (int surface = 0; surface < 2; ++surface) {
            const float offset = surface == 0 ? 0 : -kTrackThickness;
            const float sign = surface == 0 ? 1.0f : -1.0f;
            auto vertex = [&](const PathPoint& p, float x, float u) {
                return m.AddRawVertex({{x, p.y + p.ny * offset, p.z + p.nz * offset},
                                       {0, p.ny * sign, p.nz * sign},
                                       u,
                                       p.along * kTrackVPerUnit});
            };
            const uint32_t v0 = vertex(a, x0, 0), v1 = vertex(a, x1, 1), v2 = vertex(b, x1, 1), v3 = vertex(b, x0, 0);
            // The sum of the two end normals is only a direction and needs no unit length. On the
            // left side x0 and x1 are mirrored, which flips the corner order; AddRawTriangle puts
            // the winding right from this vector.
            const Vec3 out{0, (a.ny + b.ny) * sign, (a.nz + b.nz) * sign};
            m.AddRawTriangle(v0, v1, v2, out);
            m.AddRawTriangle(v0, v2, v3, out);
        }
    }
    m.UseMaterial(edge_material);
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const PathPoint& a = path[k];
        const PathPoint& b = path[k + 1];
        for (float x : {x0, x1}) {
            // Plus one when x is the edge of this track that faces +x: the outer edge on the right
            // side, the inner edge on the left. For side -1, x1 is -1.8 and faces -1, while x0 is
            // -1.2 and faces +1. The comparison is exact because x is a copy of x0 or x1.
            const float facing = (x == x1) == (side > 0) ? 1.0f : -1.0f;
            m.Polygon({{x, a.y, a.z},
                       {x, b.y, b.z},
                       {x, b.y - b.ny * kTrackThickness, b.z - b.nz * kTrackThickness},
                       {x, a.y - a.ny * kTrackThickness, a.z - a.nz * kTrackThickness}},
                      {facing, 0, 0});
        }
    }
}

// Road wheels, sprocket, idler and return rollers inside the loops, seen through the open sides.
void Wheels(MeshBuilder& m, float side, const TankLook& look) {
    const int rubber = m.AddMaterial(look.rubber), wheel = m.AddMaterial(look.wheel), dark = m.AddMaterial(look.dark);
    const float xi = side * 1.28f, xo = side * 1.72f, xf = side * 1.75f, xh = side * 1.79f;
    // Tyre, disc and hub are stacked outward and get smaller, ending at 1.79, just within the
    // track's outer edge at 1.8.
    auto wheel_at = [&](float z, float y, float r) {
        m.UseMaterial(rubber);
        m.Cylinder({xi, y, z}, {xo, y, z}, r, 16);
        m.UseMaterial(wheel);
        m.Cylinder({xo, y, z}, {xf, y, z}, r * 0.8f, 16);
        m.UseMaterial(dark);
        m.Cylinder({xf, y, z}, {xh, y, z}, r * 0.35f, 8);
    };
    // Wheel bottoms are at -2.05 - 0.45 = -2.5, the inner face of the ground run. The small
    // rollers below top out at -1.5, the inner face of the top run.
    for (int i = 0; i < 5; ++i) wheel_at(-2.4f + 1.2f * static_cast<float>(i), -2.05f, 0.45f);
    wheel_at(kTrackEndZ, kTrackCentreY, 0.5f);
    wheel_at(-kTrackEndZ, kTrackCentreY, 0.48f);
    for (float z : {-1.8f, 0.0f, 1.8f}) wheel_at(z, -1.62f, 0.12f);
}

void Hull(MeshBuilder& m, const TankLook& look, bool burnt) {
    m.SetUvScale(3.0f);
    const int hull = m.AddMaterial(look.hull), dark = m.AddMaterial(look.dark);
    const int stowage = m.AddMaterial(look.stowage), light = m.AddMaterial(look.light);
    m.UseMaterial(hull);
    m.ExtrudeX({{-3.1f, -2.2f}, {2.9f, -2.2f}, {3.5f, -1.4f}, {-3.5f, -1.4f}}, -kTrackInner, kTrackInner);
    m.ExtrudeX({{-3.5f, -1.4f}, {3.5f, -1.4f}, {2.2f, 0.1f}, {-3.2f, 0.1f}, {-3.5f, -0.5f}}, -kTrackOuter, kTrackOuter);
    // Turret ring, engine deck grilles, driver's hatch and periscopes.
    m.UseMaterial(dark);
    m.Cylinder({0, 0.1f, -0.4f}, {0, 0.17f, -0.4f}, 1.15f, 24);
    for (int i = 0; i < 6; ++i) {
        const float z = -3.0f + 0.2f * static_cast<float>(i);
        m.Box({-1.1f, 0.1f, z}, {1.1f, 0.15f, z + 0.1f});
    }
    m.Cylinder({0.75f, 0.1f, 1.75f}, {0.75f, 0.18f, 1.75f}, 0.3f, 12);
    for (float x : {0.45f, 0.75f, 1.05f}) m.Box({x - 0.08f, 0.1f, 2.05f}, {x + 0.08f, 0.2f, 2.15f});
    // Mufflers across the rear plate and tow hooks in front.
    for (float x0 : {-1.35f, 0.55f}) m.Cylinder({x0, -0.9f, -3.58f}, {x0 + 0.8f, -0.9f, -3.58f}, 0.12f, 10);
    for (float x : {-0.9f, 0.9f}) m.Box({x - 0.12f, -1.75f, 3.1f}, {x + 0.12f, -1.55f, 3.4f});
    if (!burnt) {
        m.UseMaterial(light);
        // The glacis passes z 2.55 at y -0.3, so the lamps start inside the plate and stand about
        // 0.07 out of it.
        for (float x : {-1.45f, 1.45f}) m.Cylinder({x, -0.3f, 2.45f}, {x, -0.3f, 2.62f}, 0.12f, 10);
    }
    // Stowage boxes on the track guards and spare track links on the glacis.
    m.UseMaterial(stowage);
    for (float x : {-1.75f, 1.42f}) m.Box({x, 0.1f, -1.6f}, {x + 0.33f, 0.42f, 0.4f});
    m.UseMaterial(dark);
    for (int i = 0; i < 3; ++i) {
        const float x = -0.9f + 0.3f * static_cast<float>(i);
        const float t = 0.55f;
        // The point at fraction t up the glacis, which rises 1.5 while going back 1.3: t 0.55
        // gives y -0.575, z 2.785. That slope is about 49 degrees, hence the rotation, applied
        // before the move so that the link turns about its own base.
        const Vec3 base{x, -1.4f + 1.5f * t, 3.5f - 1.3f * t};
        m.SetTransform(Transform::RotateX(49.0f).Then(Transform::Translate(base)));
        m.Box({-0.13f, 0, -0.35f}, {0.13f, 0.06f, 0.35f});
        // Without the reset, later geometry would be placed in the tilted frame.
        m.SetTransform({});
    }
}

MeshBuilder TankBody() {
    MeshBuilder m;
    Hull(m, IntactTankLook(), false);
    return m;
}

MeshBuilder TankTrack() {
    const TankLook look = IntactTankLook();
    MeshBuilder m;
    const int track = m.AddMaterial(look.track), edge = m.AddMaterial(look.dark);
    for (float side : {-1.0f, 1.0f}) {
        TrackLoop(m, side, track, edge);
        Wheels(m, side, look);
    }
    return m;
}

MeshBuilder TankBodyBroken() {
    const TankLook look = BurntTankLook();
    MeshBuilder m;
    // The wreck puts hull, tracks and wheels in one mesh, while the intact tank has its tracks in
    // a separate file. Dent runs last, on the complete mesh.
    Hull(m, look, true);
    const int track = m.AddMaterial(look.track), edge = m.AddMaterial(look.dark);
    for (float side : {-1.0f, 1.0f}) {
        TrackLoop(m, side, track, edge);
        Wheels(m, side, look);
    }
    Dent(m, 909, 0.09f);
    return m;
}

std::vector<Vec3> Outline(const std::vector<std::pair<float, float>>& xz, float y) {
    std::vector<Vec3> points;
    for (const auto& [x, z] : xz) points.push_back({x, y, z});
    return points;
}

void TurretShell(MeshBuilder& m, const TankLook& look, bool burnt) {
    m.SetUvScale(3.0f);
    const int hull = m.AddMaterial(look.hull), dark = m.AddMaterial(look.dark);
    m.UseMaterial(hull);
    // Floor and roof outlines list their eight corners in the same order, because Prismatoid joins
    // corresponding points; add or remove corners in both.
    m.Prismatoid(Outline({{-0.9f, 1.4f},
                          {0.9f, 1.4f},
                          {1.4f, 0.6f},
                          {1.4f, -1.2f},
                          {1.0f, -1.8f},
                          {-1.0f, -1.8f},
                          {-1.4f, -1.2f},
                          {-1.4f, 0.6f}},
                         0.0f),
                 Outline({{-0.65f, 1.05f},
                          {0.65f, 1.05f},
                          {1.15f, 0.45f},
                          {1.15f, -1.1f},
                          {0.8f, -1.6f},
                          {-0.8f, -1.6f},
                          {-1.15f, -1.1f},
                          {-1.15f, 0.45f}},
                         1.0f));
    // Mantlet cheeks around the trunnion and the commander's cupola.
    m.Box({-0.62f, 0.32f, 1.1f}, {0.62f, 0.98f, 1.42f});
    // Starts at 0.95, below the roof at 1.0, so no gap shows under it.
    m.Cylinder({0.55f, 0.95f, -0.7f}, {0.55f, 1.2f, -0.7f}, 0.36f, 12);
    m.UseMaterial(dark);
    m.Cylinder({0.55f, 1.2f, -0.7f}, {0.55f, 1.28f, -0.7f}, 0.3f, 12);
    m.Cylinder({-0.55f, 0.95f, -0.5f}, {-0.55f, 1.06f, -0.5f}, 0.3f, 12);
    for (int k = 0; k < 4; ++k) {
        // The blocks are centred 0.33 from the cupola's axis, inside its 0.36 wall, so only their
        // outer corners show.
        const float a = Radians(45.0f + 90.0f * static_cast<float>(k));
        const Vec3 c{0.55f + 0.33f * std::cos(a), 1.05f, -0.7f + 0.33f * std::sin(a)};
        m.Box(c - Vec3{0.06f, 0.05f, 0.06f}, c + Vec3{0.06f, 0.1f, 0.06f});
    }
    // Smoke dischargers on the cheeks.
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 3; ++k) {
            const Vec3 base{side * (1.08f + 0.06f * static_cast<float>(k)), 0.7f + 0.08f * static_cast<float>(k), 0.3f};
            m.Cylinder(base, base + Vec3{side * 0.08f, 0.12f, 0.3f}, 0.06f, 8);
        }
    }
    if (burnt) {
        // The barrel broke at the mantlet; its stub droops.
        m.SetTransform(Transform::RotateX(9.0f).Then(Transform::Translate({0, 0.7f, 1.3f})));
        // Radius 0 at both ends closes the stub. It belongs to the turret mesh because the wreck
        // has no barrel file of its own; it stops 3.6 from the trunnion, against 7.9 for the
        // intact gun.
        m.Lathe({{0, 0.3f}, {0.19f, 0.3f}, {0.17f, 1.2f}, {0.16f, 3.6f}, {0, 3.6f}}, 10, 1, 1);
        m.SetTransform({});
    }
}

MeshBuilder TankTurret(bool burnt) {
    MeshBuilder m;
    TurretShell(m, burnt ? BurntTankLook() : IntactTankLook(), burnt);
    if (burnt) Dent(m, 919, 0.07f);
    return m;
}

// The barrel from its trunnion: mantlet, tube with a bore evacuator, muzzle brake at 7.5..7.9.
MeshBuilder TankBarrel() {
    const TankLook look = IntactTankLook();
    MeshBuilder m;
    m.SetUvScale(3.0f);
    const int hull = m.AddMaterial(look.hull), dark = m.AddMaterial(look.dark);
    m.UseMaterial(hull);
    m.TaperedBox({-0.42f, -0.3f, -0.2f}, {0.42f, 0.3f, 0.38f}, 0.06f, 0.06f);
    m.Lathe({{0, 0.3f},
             {0.21f, 0.3f},
             {0.21f, 1.0f},
             {0.17f, 1.25f},
             {0.16f, 4.2f},
             {0.245f, 4.4f},
             {0.245f, 5.2f},
             {0.155f, 5.4f},
             {0.145f, 7.5f},
             {0, 7.5f}},
            14, 1, 2);
    m.UseMaterial(dark);
    m.Box({-0.26f, -0.2f, 7.5f}, {0.26f, 0.2f, 7.9f});
    for (float x : {-0.27f, 0.27f}) m.Box({x - 0.012f, -0.12f, 7.58f}, {x + 0.012f, 0.12f, 7.82f});
    return m;
}

MeshBuilder TankColl() {
    MeshBuilder m;
    // Covers the tracks from the ground up and the turret up to its cupola, whose top is at 0.1 +
    // 1.28 = 1.38. The barrel reaches far beyond the front of the box.
    AddCollBox(m, {-1.8f, -2.6f, -3.6f}, {1.8f, 1.4f, 3.6f});
    return m;
}

}  // namespace

void WriteTank(Output& out) {
    const std::string dir = "data/chara/tank/";
    out.Mesh(dir + "body.x", TankBody());
    out.Mesh(dir + "track.x", TankTrack());
    out.Mesh(dir + "turret.x", TankTurret(false));
    out.Mesh(dir + "barrel.x", TankBarrel());
    out.Mesh(dir + "body_break.x", TankBodyBroken());
    out.Mesh(dir + "turret_break.x", TankTurret(true));
    out.Mesh(dir + "coll.x", TankColl());
    // These file names must equal the texture names in the two looks, and the images must share
    // the meshes' folder.
    out.Png(dir + "tank_camo.png", CamoTexture(512, 21, Rgb(112, 118, 92), Rgb(84, 92, 70), Rgb(58, 60, 50)));
    out.Png(dir + "track.png", TrackTexture(256));
    out.Png(dir + "burnt.png", BurntTexture(512, 23));
}

}  // namespace meshgen
