// Signed distances of the few shapes the sprites are built from.
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

float ChamferBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float chamfer) {
    const float x = std::fabs(p.x - centre.x), y = std::fabs(p.y - centre.y);
    const float box = std::max(x - half.x, y - half.y);
    // The cut runs along x + y = half.x + half.y - chamfer, and the factor 1/sqrt(2) turns that
    // sum into pixels. Half extents of 10 and 6 with chamfer 2 put the point (10, 4) exactly on
    // the edge.
    const float corner = (x + y - (half.x + half.y - chamfer)) * 0.70710678f;
    return std::max(box, corner);
}

float RingDistance(Vec2 p, Vec2 centre, float radius, float halfThickness) {
    const float r = std::sqrt((p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y));
    return std::fabs(r - radius) - halfThickness;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // Clamping makes points beyond an end measure to that end. A segment of zero length uses t =
    // 0, which gives the distance to a.
    const float t =
        lengthSquared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0f, 1.0f) : 0;
    const float ex = p.x - a.x - dx * t, ey = p.y - a.y - dy * t;
    return std::sqrt(ex * ex + ey * ey);
}

float ConvexPolygonDistance(Vec2 p, const std::vector<Vec2>& vertices) {
    // Signed area tells the winding, so edge normals can be made to point outward.
    float area = 0;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float sign = area > 0 ? 1.0f : -1.0f;
    float distance = -1e9f;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        const float nx = (b.y - a.y) * sign, ny = -(b.x - a.x) * sign;
        const float length = std::sqrt(nx * nx + ny * ny);
        // The largest edge distance wins, so the result is negative only when the point lies
        // behind every edge.
        distance = std::max(distance, ((p.x - a.x) * nx + (p.y - a.y) * ny) / length);
    }
    return distance;
}

}  // namespace mediagen
