/*
 * Collects vertices, triangles and materials for one mesh and builds solids from simple shapes.
 * Flat-sided shapes go through Polygon, which applies the current transform, gives each face its
 * own vertices and normal, and derives texture coordinates from position. Lathe and Loft write
 * their own vertices to get smooth normals, and use Polygon at most for end caps. All these shapes
 * pass their triangles to AddRawTriangle, which settles the winding and stamps the current
 * material, so transform, material and texture scale must be set before a shape is added. Append
 * instead copies finished geometry from another builder.
 */
#include "MeshBuilder.h"

#include <cmath>

namespace meshgen {

// Equal materials share one index. Entries are only appended here, so indices handed out earlier
// stay valid. The current material is not changed by this call.
int MeshBuilder::AddMaterial(const Material& material) {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i] == material) return static_cast<int>(i);
    }
    materials_.push_back(material);
    return static_cast<int>(materials_.size() - 1);
}

// Stores the vertex as given: position and normal must already have gone through the transform.
uint32_t MeshBuilder::AddRawVertex(const Vertex& vertex) {
    vertices_.push_back(vertex);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// The outward vector only has to point to the correct side; its length doesn't matter. Corners
// (0,0,0), (1,0,0), (0,1,0) have a normal along +z, so an outward of -z swaps b and c. Triangles
// with almost no area are dropped, which lets callers pass quads with a collapsed edge.
void MeshBuilder::AddRawTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3 p0 = vertices_[a].position, p1 = vertices_[b].position, p2 = vertices_[c].position;
    const Vec3 n = Cross(p1 - p0, p2 - p0);
    if (Length(n) < 1e-9f) return;
    if (Dot(n, outward) < 0) std::swap(b, c);
    triangles_.push_back({{a, b, c}, current_material_});
}

// Projects along the axis the normal is closest to; on a tie x wins, then y. With a scale of 2,
// the point (3, 2, 5) on a face towards +x gets u = 2.5 and v = -1. Polygon passes transformed
// points, so adjoining faces in one plane share a continuous texture. The scale must not be zero.
Vec3 MeshBuilder::BoxUv(Vec3 p, Vec3 n) const {
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    const float s = 1.0f / uv_scale_;
    if (ax >= ay && ax >= az) return {p.z * s, -p.y * s, 0};
    if (ay >= az) return {p.x * s, p.z * s, 0};
    return {p.x * s, -p.y * s, 0};
}

// The points must be planar, convex and in order around the edge, in either direction, because the
// face is filled as a fan from the first point.
void MeshBuilder::Polygon(const std::vector<Vec3>& local_points, Vec3 local_outward) {
    if (local_points.size() < 3) return;
    std::vector<Vec3> points;
    points.reserve(local_points.size());
    for (const Vec3& p : local_points) points.push_back(transform_.Point(p));
    const Vec3 outward = transform_.Direction(local_outward);
    // Newell's method gives a robust normal for a planar polygon.
    Vec3 n{};
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 a = points[i], b = points[(i + 1) % points.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    // A face collapsed to a line or point is left out before any vertex is stored, and Normalize
    // never sees a zero vector.
    if (Length(n) < 1e-9f) return;
    n = Normalize(n);
    if (Dot(n, outward) < 0) n = -n;
    std::vector<uint32_t> indices;
    for (const Vec3& p : points) {
        const Vec3 uv = BoxUv(p, n);
        indices.push_back(AddRawVertex({p, n, uv.x, uv.y}));
    }
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4. Passing n as the outward side keeps
    // winding and shading normal in agreement.
    for (size_t i = 1; i + 1 < indices.size(); ++i) AddRawTriangle(indices[0], indices[i], indices[i + 1], n);
}

// Corners 0 to 3 go around one end and 4 to 7 around the other, with corner i + 4 joined to corner
// i. Each face is turned away from the average of the corners, so the solid should be convex, but
// either direction around the ends works.
void MeshBuilder::Hexahedron(const Vec3 c[8]) {
    Vec3 centre{};
    for (int i = 0; i < 8; ++i) centre = centre + c[i];
    centre = centre * 0.125f;
    static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                         {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : kFaces) {
        const Vec3 face_centre = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
        Polygon({c[f[0]], c[f[1]], c[f[2]], c[f[3]]}, face_centre - centre);
    }
}

void MeshBuilder::Box(Vec3 lo, Vec3 hi) { TaperedBox(lo, hi, 0, 0); }

// The insets apply to each side of the top, so a box 4 wide with sx = 1 has a top 2 wide. The
// shift moves only the top, which makes the box lean.
void MeshBuilder::TaperedBox(Vec3 lo, Vec3 hi, float sx, float sz, Vec3 shift) {
    const Vec3 c[8] = {{lo.x, lo.y, lo.z},
                       {hi.x, lo.y, lo.z},
                       {hi.x, lo.y, hi.z},
                       {lo.x, lo.y, hi.z},
                       Vec3{lo.x + sx, hi.y, lo.z + sz} + shift,
                       Vec3{hi.x - sx, hi.y, lo.z + sz} + shift,
                       Vec3{hi.x - sx, hi.y, hi.z - sz} + shift,
                       Vec3{lo.x + sx, hi.y, hi.z - sz} + shift};
    Hexahedron(c);
}

// Profile pairs are (z, y), in that order. The outline must be convex, as the ends are filled by
// Polygon and the sides are turned away from the centre. x0 may be larger than x1, because the end
// directions come from their difference.
void MeshBuilder::ExtrudeX(const std::vector<std::pair<float, float>>& profile, float x0, float x1) {
    std::vector<Vec3> left, right;
    float cz = 0, cy = 0;
    for (const auto& [z, y] : profile) {
        left.push_back({x0, y, z});
        right.push_back({x1, y, z});
        cz += z;
        cy += y;
    }
    const float inv = 1.0f / static_cast<float>(profile.size());
    const Vec3 centre{(x0 + x1) * 0.5f, cy * inv, cz * inv};
    Polygon(left, {x0 - x1, 0, 0});
    Polygon(right, {x1 - x0, 0, 0});
    for (size_t i = 0; i < profile.size(); ++i) {
        const size_t j = (i + 1) % profile.size();
        const Vec3 mid = (left[i] + left[j] + right[i] + right[j]) * 0.25f;
        Polygon({left[i], left[j], right[j], right[i]}, mid - centre);
    }
}

// Turns the profile around the local z axis. Each profile segment gets its own two rings, so
// shading is smooth around the axis but has a hard edge at each profile point. A ring has segments
// + 1 vertices: the last repeats the first position with u = u_repeat, so the texture doesn't run
// backwards over the closing face.
void MeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int segments, float u_repeat, float v_scale,
                        float start_degrees) {
    float along_length = 0;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint a = profile[k], b = profile[k + 1];
        const float dr = b.radius - a.radius, dz = b.along - a.along;
        const float seg_length = std::sqrt(dr * dr + dz * dz);
        if (seg_length < 1e-7f) continue;
        // The normal is the profile direction turned by a right angle, so the order of points
        // decides which side is outside. Going up at constant radius faces away from the axis;
        // going outwards at constant height faces -z, as for the lower end of Cylinder.
        const float nr = dz / seg_length, nz = -dr / seg_length;
        std::vector<uint32_t> ring_a, ring_b;
        for (int s = 0; s <= segments; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            const float angle = Radians(start_degrees) + t * 2 * kPi;
            const float c = std::cos(angle), sn = std::sin(angle);
            const Vec3 normal = transform_.Normal({nr * c, nr * sn, nz});
            const Vec3 pa = transform_.Point({a.radius * c, a.radius * sn, a.along});
            const Vec3 pb = transform_.Point({b.radius * c, b.radius * sn, b.along});
            ring_a.push_back(AddRawVertex({pa, normal, t * u_repeat, along_length / v_scale}));
            ring_b.push_back(AddRawVertex({pb, normal, t * u_repeat, (along_length + seg_length) / v_scale}));
        }
        for (int s = 0; s < segments; ++s) {
            const Vec3 hint = vertices_[ring_a[s]].normal + vertices_[ring_b[s + 1]].normal;
            AddRawTriangle(ring_a[s], ring_b[s], ring_b[s + 1], hint);
            // Where a ring has radius zero, one triangle of each pair collapses and is dropped,
            // leaving a clean fan.
            AddRawTriangle(ring_a[s], ring_b[s + 1], ring_a[s + 1], hint);
        }
        along_length += seg_length;
    }
}

// Joins elliptical rings into one skin. Unlike in Lathe, neighbouring faces share ring vertices,
// so shading is smooth along the length too.
void MeshBuilder::Loft(const std::vector<LoftRing>& rings, int segments, bool cap, float u_repeat, float v_scale) {
    const size_t n = rings.size();
    auto local_point = [&](size_t i, int s) {
        const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
        const LoftRing& r = rings[i];
        return Vec3{r.cx + r.rx * std::cos(angle), r.cy + r.ry * std::sin(angle), r.z};
    };
    std::vector<std::vector<uint32_t>> grid(n);
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += Length(local_point(i, 0) - local_point(i - 1, 0));
        for (int s = 0; s <= segments; ++s) {
            const Vec3 p = local_point(i, s);
            // The neighbours wrap around the ring, so the first and last vertex, which share a
            // position, get the same normal and no crease shows. Along the length, the end rings
            // use a one-sided difference.
            const Vec3 tangent_around = local_point(i, s + 1) - local_point(i, s > 0 ? s - 1 : segments - 1);
            const Vec3 tangent_along = local_point(i + 1 < n ? i + 1 : i, s) - local_point(i > 0 ? i - 1 : i, s);
            Vec3 normal = Normalize(Cross(tangent_along, tangent_around));
            const Vec3 radial{p.x - rings[i].cx, p.y - rings[i].cy, 0};
            // The sign of the cross product depends on whether the rings rise or fall in z, so the
            // normal is turned away from the ring centre.
            if (Dot(normal, radial) < 0) normal = -normal;
            const float t = static_cast<float>(s) / static_cast<float>(segments);
            grid[i].push_back(
                AddRawVertex({transform_.Point(p), transform_.Normal(normal), t * u_repeat, along / v_scale}));
        }
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = grid[i][s], b = grid[i][s + 1], c = grid[i + 1][s + 1], d = grid[i + 1][s];
            const Vec3 hint = vertices_[a].normal + vertices_[c].normal;
            AddRawTriangle(a, b, c, hint);
            AddRawTriangle(a, c, d, hint);
        }
    }
    if (!cap) return;
    for (size_t end : {size_t{0}, n - 1}) {
        if (rings[end].rx <= 0 || rings[end].ry <= 0) continue;
        std::vector<Vec3> points;
        for (int s = 0; s < segments; ++s) points.push_back(local_point(end, s));
        // The first ring's cap faces -z and the last one's +z, so capped rings must be listed by
        // rising z. A ring with no radius is a tip and gets no cap.
        Polygon(points, {0, 0, end == 0 ? -1.0f : 1.0f});
    }
}

// Point i of a is joined to point i of b, so both outlines need the same number of points, listed
// in the same direction from matching starts.
void MeshBuilder::Prismatoid(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    Vec3 ca{}, cb{};
    for (const Vec3& p : a) ca = ca + p;
    for (const Vec3& p : b) cb = cb + p;
    ca = ca * (1.0f / static_cast<float>(a.size()));
    cb = cb * (1.0f / static_cast<float>(b.size()));
    const Vec3 centre = (ca + cb) * 0.5f;
    Polygon(a, ca - cb);
    Polygon(b, cb - ca);
    for (size_t i = 0; i < a.size(); ++i) {
        const size_t j = (i + 1) % a.size();
        const Vec3 mid = (a[i] + a[j] + b[i] + b[j]) * 0.25f;
        Polygon({a[i], a[j], b[j], b[i]}, mid - centre);
    }
}

// Matches the length Lathe accumulates for v. The outline 0 to 1 outwards, 4 along and back in
// measures 6, so a v_scale of 3 repeats the texture twice.
float ProfileLength(const std::vector<ProfilePoint>& profile) {
    float length = 0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        length += std::hypot(profile[i + 1].radius - profile[i].radius, profile[i + 1].along - profile[i].along);
    }
    return length;
}

// Builds a right-handed frame at a whose z axis points to b, so local (0, 0, length) lands on b.
// Within about 18 degrees of vertical another up vector is used, as the cross product would shrink
// towards zero. The points a and b must differ.
Transform FrameAlong(Vec3 a, Vec3 b) {
    const Vec3 z = Normalize(b - a);
    const Vec3 up = std::fabs(z.y) > 0.95f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 x = Normalize(Cross(up, z));
    const Vec3 y = Cross(z, x);
    return {x, y, z, a};
}

void MeshBuilder::Cylinder(Vec3 a, Vec3 b, float radius, int segments) {
    const Transform saved = transform_;
    // The frame is combined with the saved transform because a and b are given in the current
    // local space. The old transform must be put back, or later shapes would be placed along this
    // cylinder.
    transform_ = FrameAlong(a, b).Then(saved);
    const float length = Length(b - a);
    Lathe({{0, 0}, {radius, 0}, {radius, length}, {0, length}}, segments);
    transform_ = saved;
}

void MeshBuilder::Beam(Vec3 a, Vec3 b, float width) {
    const Transform f = FrameAlong(a, b);
    const float h = width * 0.5f, length = Length(b - a);
    const Vec3 c[8] = {f.Point({-h, -h, 0}),    f.Point({h, -h, 0}),       f.Point({h, h, 0}),
                       f.Point({-h, h, 0}),     f.Point({-h, -h, length}), f.Point({h, -h, length}),
                       f.Point({h, h, length}), f.Point({-h, h, length})};
    // The corners are still in local space and Polygon applies the transform later, so nothing has
    // to be saved here as in Cylinder.
    Hexahedron(c);
}

// Only the given transform is applied, not this builder's own. Triangle order is copied unchanged,
// so the transform must not mirror.
void MeshBuilder::Append(const MeshBuilder& other, const Transform& transform) {
    std::vector<int> material_map;
    for (const Material& m : other.materials_) material_map.push_back(AddMaterial(m));
    // Taken before copying, as the offset for the new indices: with 100 vertices present, index 5
    // becomes 105.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (const Vertex& v : other.vertices_) {
        vertices_.push_back({transform.Point(v.position), transform.Normal(v.normal), v.u, v.v});
    }
    for (const Triangle& t : other.triangles_) {
        const int material = t.material < static_cast<int>(material_map.size()) ? material_map[t.material] : 0;
        triangles_.push_back({{t.index[0] + base, t.index[1] + base, t.index[2] + base}, material});
    }
}

}  // namespace meshgen
