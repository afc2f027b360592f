// Small vector and transform helpers for the content generator. The generator works in the game's frame:
// left-handed axes, y up, +z forward, row vectors (a point is transformed as p * M).
#pragma once

#include <cmath>

#include "contentkit/Numbers.h"

namespace meshgen {

using contentkit::kPi;
using contentkit::SmoothStep;

inline float Radians(float degrees) { return degrees * kPi / 180.0f; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return a * s; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalize(Vec3 a) {
    const float l = Length(a);
    return l > 1e-12f ? a * (1.0f / l) : Vec3{0, 1, 0};
}

// An affine transform in row-vector form: p' = p.x * row0 + p.y * row1 + p.z * row2 + row3.
struct Transform {
    Vec3 r0{1, 0, 0}, r1{0, 1, 0}, r2{0, 0, 1}, t{0, 0, 0};

    Vec3 Point(Vec3 p) const { return r0 * p.x + r1 * p.y + r2 * p.z + t; }
    Vec3 Direction(Vec3 d) const { return r0 * d.x + r1 * d.y + r2 * d.z; }
    // Normals go through the inverse transpose; the generator only uses rotations and uniform scales, so the
    // direction transform followed by normalisation is exact.
    Vec3 Normal(Vec3 n) const { return Normalize(Direction(n)); }

    // this followed by other (row vectors: left factor applies first).
    Transform Then(const Transform& o) const { return {o.Direction(r0), o.Direction(r1), o.Direction(r2), o.Point(t)}; }

    static Transform Translate(Vec3 v) { return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, v}; }
    static Transform Scale(float s) { return {{s, 0, 0}, {0, s, 0}, {0, 0, s}, {0, 0, 0}}; }
    static Transform RotateX(float degrees) {
        const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
        return {{1, 0, 0}, {0, c, s}, {0, -s, c}, {0, 0, 0}};
    }
    static Transform RotateY(float degrees) {
        const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
        return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}, {0, 0, 0}};
    }
    static Transform RotateZ(float degrees) {
        const float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
        return {{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {0, 0, 0}};
    }
};

}  // namespace meshgen
