// MeshBuilder collects the triangles of one .x mesh: vertices with their own normal and texture coordinate,
// triangles with a material each, and the materials. Every triangle is emitted through one orientation check,
// so that (p1 - p0) x (p2 - p0) points along the outward direction the caller names: the game culls, sparks
// and places hole decals by that winding (clockwise seen from the front in its left-handed axes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Geometry.h"

namespace meshgen {

struct Material {
    float r = 1, g = 1, b = 1;  // diffuse; alpha is always 1 (blending is always on in the game)
    float power = 12;           // specular power
    float specular = 0.15f;     // grey specular level
    float emissive = 0;         // grey emissive level
    std::string texture;        // plain file name in the mesh's folder, or empty

    bool operator==(const Material&) const = default;
};

struct Vertex {
    Vec3 position;
    Vec3 normal;
    float u = 0, v = 0;
};

struct Triangle {
    uint32_t index[3];
    int material;
};

// One ring of a loft: an ellipse of half-sizes (rx, ry) around (cx, cy) in the plane z = const.
struct LoftRing {
    float z, cx, cy, rx, ry;
};

// One point of a lathe profile: radius from the axis and position along it.
struct ProfilePoint {
    float radius, along;
};

class MeshBuilder {
public:
    // Materials are shared by value: adding an equal material returns the existing index.
    int AddMaterial(const Material& material);
    void UseMaterial(int material) { current_material_ = material; }

    // Geometry added after this call is placed by the transform (part frame of a sub-shape).
    void SetTransform(const Transform& transform) { transform_ = transform; }
    const Transform& CurrentTransform() const { return transform_; }
    // Texture coordinates of flat faces come from a box projection of the part-frame position: one repeat per
    // this many units.
    void SetUvScale(float units_per_repeat) { uv_scale_ = units_per_repeat; }

    // Raw access, in final coordinates (no transform): used by terrain and by tests.
    uint32_t AddRawVertex(const Vertex& vertex);
    // Emits the triangle wound so that its geometric normal points along `outward`; drops degenerate ones.
    void AddRawTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward);

    // A flat convex polygon (points in order around it), facing `outward` (local frame).
    void Polygon(const std::vector<Vec3>& points, Vec3 outward);
    // A hexahedron from its 8 corners: bottom face 0-3 then top face 4-7, both in the same turning order;
    // each face faces away from the solid's centre (the solid must be convex).
    void Hexahedron(const Vec3 corners[8]);
    void Box(Vec3 lo, Vec3 hi);
    // A box whose top face is the bottom face shrunk by (shrink_x, shrink_z) on each side and moved by `shift`.
    void TaperedBox(Vec3 lo, Vec3 hi, float shrink_x, float shrink_z, Vec3 shift = {});
    // A prism: the convex profile (z, y) pairs in the y-z plane, extruded from x0 to x1.
    void ExtrudeX(const std::vector<std::pair<float, float>>& profile_zy, float x0, float x1);
    // A surface of revolution about the local z axis: smooth around, one band per profile segment (so profile
    // corners stay sharp). u runs once around times u_repeat, v along the profile per v_scale units.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments, float u_repeat = 1, float v_scale = 1,
               float start_degrees = 0);
    // A smooth tube through ellipse rings along the local z axis, capped flat at both ends when cap is set.
    void Loft(const std::vector<LoftRing>& rings, int segments, bool cap, float u_repeat = 1, float v_scale = 4);
    // A solid between two convex polygons with corresponding points (a wing from root to tip, a turret from
    // its floor plan to its roof plan).
    void Prismatoid(const std::vector<Vec3>& a, const std::vector<Vec3>& b);
    // A cylinder of radius r between two points (local frame), capped.
    void Cylinder(Vec3 a, Vec3 b, float radius, int segments);
    // A box-like beam of square section `width` between two points.
    void Beam(Vec3 a, Vec3 b, float width);

    // Appends another mesh placed by `transform`, merging equal materials.
    void Append(const MeshBuilder& other, const Transform& transform = {});

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<Triangle>& Triangles() const { return triangles_; }
    const std::vector<Material>& Materials() const { return materials_; }
    std::vector<Vertex>& MutableVertices() { return vertices_; }

private:
    Vec3 BoxUv(Vec3 position, Vec3 normal) const;

    std::vector<Vertex> vertices_;
    std::vector<Triangle> triangles_;
    std::vector<Material> materials_;
    Transform transform_;
    int current_material_ = 0;
    float uv_scale_ = 2;
};

// Length of a lathe profile along its points (for texture coordinates that run once along it).
float ProfileLength(const std::vector<ProfilePoint>& profile);

// A frame whose local z axis runs from a to b (x and y perpendicular), origin at a.
Transform FrameAlong(Vec3 a, Vec3 b);

}  // namespace meshgen
