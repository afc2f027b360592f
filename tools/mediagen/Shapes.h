// Antialiased shape masks from signed distances (negative inside, in pixels).
#pragma once

#include <vector>

#include "Image.h"

namespace mediagen {

struct Vec2 {
    float x, y;
};

// Coverage of every texel centre from a signed distance function, united into mask.
template <typename Distance>
void FillShape(Mask& mask, Distance distance) {
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            if (d < 0.5f) mask.Unite(x, y, 0.5f - d);
        }
}

// Box centred on centre with half extents, corners cut at 45 degrees by chamfer pixels.
float ChamferBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float chamfer);
float RingDistance(Vec2 p, Vec2 centre, float radius, float halfThickness);
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b);
// Convex polygon, vertices in either winding.
float ConvexPolygonDistance(Vec2 p, const std::vector<Vec2>& vertices);

}  // namespace mediagen
