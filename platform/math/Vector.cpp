// Vector arithmetic in single precision.
#include "platform/math/Vector.h"

#include <cmath>

#include "platform/math/Matrix.h"

namespace plat {

// Computes products, lengths, unit vectors and matrix transforms without shared state. The Vec3
// lengths rest on Dot, and Normalize divides by them. The point and direction transforms differ
// only in the w they feed to the Vec4 transform and in what they do with the w that comes out.
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Order matters: x cross y gives +z, and swapping the arguments negates the result.
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float LengthSquared(const Vec3& v) { return Dot(v, v); }

float Length(const Vec3& v) { return std::sqrt(LengthSquared(v)); }

float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vec3 Normalize(const Vec3& v) {
    const float length = Length(v);
    if (length == 0.0f) {
        return {};
    }
    return v / length;
}

Vec2 Normalize(const Vec2& v) {
    const float length = Length(v);
    if (length == 0.0f) {
        return {};
    }
    return {v.x / length, v.y / length};
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

Vec4 Transform(const Vec4& v, const Matrix& m) {
    // Each result component is v times one column, so row 3, the translation, counts in proportion
    // to w.
    const auto& r = m.m;
    return {v.x * r[0][0] + v.y * r[1][0] + v.z * r[2][0] + v.w * r[3][0],
            v.x * r[0][1] + v.y * r[1][1] + v.z * r[2][1] + v.w * r[3][1],
            v.x * r[0][2] + v.y * r[1][2] + v.z * r[2][2] + v.w * r[3][2],
            v.x * r[0][3] + v.y * r[1][3] + v.z * r[2][3] + v.w * r[3][3]};
}

Vec4 Transform(const Vec3& v, const Matrix& m) { return Transform(Vec4{v.x, v.y, v.z, 1.0f}, m); }

Vec3 TransformCoord(const Vec3& v, const Matrix& m) {
    const Vec4 h = Transform(v, m);
    // An affine matrix leaves w at 1; a perspective one can give w = 0, and the result is then
    // infinite or NaN.
    return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vec3 TransformNormal(const Vec3& v, const Matrix& m) {
    const Vec4 h = Transform(Vec4{v.x, v.y, v.z, 0.0f}, m);
    // The length is not restored, so a scaling matrix changes it.
    return {h.x, h.y, h.z};
}

}  // namespace plat
