// Matrix builders and operations for row vectors, left-handed.
#include "platform/math/Matrix.h"

#include <cmath>

namespace plat {

namespace {

// Builds and combines 4x4 matrices for row vectors, so in a product the left operand acts first
// and translation lies in the last row. Most builders compute their elements and lay them out row
// by row through Rows. The determinant and the inverse both rest on Cofactor, and the inverse
// checks the determinant before dividing by it. Nothing is shared between calls.
Matrix Rows(float a00, float a01, float a02, float a03, float a10, float a11, float a12, float a13, float a20,
            float a21, float a22, float a23, float a30, float a31, float a32, float a33) {
    return Matrix{{{a00, a01, a02, a03}, {a10, a11, a12, a13}, {a20, a21, a22, a23}, {a30, a31, a32, a33}}};
}

// The cofactor of element (row, col): the signed determinant of the 3x3 minor left without them.
float Cofactor(const Matrix& a, int row, int col) {
    float minor[3][3];
    for (int r = 0, mr = 0; r < 4; ++r) {
        // Skipped rows and columns do not advance mr or mc, so the rest closes up: without row 1
        // and column 2, rows 0, 2, 3 and columns 0, 1, 3 fill the minor.
        if (r == row) continue;
        for (int c = 0, mc = 0; c < 4; ++c) {
            if (c == col) continue;
            minor[mr][mc++] = a.m[r][c];
        }
        ++mr;
    }
    const float det = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
        minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
        minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
    // Signs alternate like a chessboard: (0, 0) keeps its sign, (0, 1) is negated.
    return ((row + col) % 2 == 0) ? det : -det;
}

}  // namespace

Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
        }
    }
    return out;
}

// Compares exactly, without tolerance: a matrix holding a NaN is unequal even to itself, while 0
// and -0 match.
bool operator==(const Matrix& a, const Matrix& b) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (a.m[r][c] != b.m[r][c]) return false;
        }
    }
    return true;
}

Matrix MatrixIdentity() { return Matrix{}; }

Matrix MatrixTranspose(const Matrix& a) {
    Matrix out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) out.m[r][c] = a.m[c][r];
    }
    return out;
}

// Expands along row 0, each element times its cofactor.
float MatrixDeterminant(const Matrix& a) {
    float det = 0.0f;
    for (int c = 0; c < 4; ++c) det += a.m[0][c] * Cofactor(a, 0, c);
    return det;
}

bool MatrixInverse(const Matrix& a, Matrix& out, float* determinant) {
    const float det = MatrixDeterminant(a);
    // Stored before the singularity test, so the caller receives it on failure too.
    if (determinant) *determinant = det;
    if (det == 0.0f || !std::isfinite(det)) return false;
    // Collected in a local so that a failure halfway leaves `out` alone, and so that `a` and `out`
    // may be the same matrix.
    Matrix inverse;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The adjugate is the transposed cofactor matrix.
            inverse.m[c][r] = Cofactor(a, r, c) / det;
            // A tiny but nonzero determinant can still overflow the quotient.
            if (!std::isfinite(inverse.m[c][r])) return false;
        }
    }
    out = inverse;
    return true;
}

Matrix MatrixTranslation(float x, float y, float z) {
    Matrix out;
    out.SetTranslation({x, y, z});
    return out;
}

Matrix MatrixTranslation(const Vec3& t) { return MatrixTranslation(t.x, t.y, t.z); }

Matrix MatrixScaling(float x, float y, float z) { return Rows(x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1); }

// A quarter turn takes +y to +z: (0, 1, 0) picks out row 1, which is then (0, 0, 1).
Matrix MatrixRotationX(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Rows(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
}

// The signs of s are mirrored compared with X and Z: a quarter turn takes +z to +x and +x to -z.
Matrix MatrixRotationY(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Rows(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
}

Matrix MatrixRotationZ(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return Rows(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

Matrix MatrixRotationAxis(const Vec3& axis, float radians) {
    const Vec3 n = Normalize(axis);
    const float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
    const float x = n.x, y = n.y, z = n.z;
    // Normalize returns zero for a zero axis; the formula below would then leave only c on the
    // diagonal, shrinking everything to half at 60 degrees.
    if (x == 0.0f && y == 0.0f && z == 0.0f) return Matrix{};
    return Rows(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0,  //
                t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0,  //
                t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0,  //
                0, 0, 0, 1);
}

Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll) {
    return MatrixRotationZ(roll) * MatrixRotationX(pitch) * MatrixRotationY(yaw);
}

Matrix MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
    const Vec3 zAxis = Normalize(at - eye);
    // `up` must not be parallel to the view direction, or the cross product is zero and the matrix
    // singular. yAxis needs no normalising, being the cross product of two perpendicular unit
    // vectors.
    const Vec3 xAxis = Normalize(Cross(up, zAxis));
    const Vec3 yAxis = Cross(zAxis, xAxis);
    // The axes stand in columns, which inverts the camera's rotation, and the last row moves the
    // eye to the origin: from an eye at (0, 0, -5) looking along +z, the world origin lands at
    // depth 5.
    return Rows(xAxis.x, yAxis.x, zAxis.x, 0,  //
                xAxis.y, yAxis.y, zAxis.y, 0,  //
                xAxis.z, yAxis.z, zAxis.z, 0,  //
                -Dot(xAxis, eye), -Dot(yAxis, eye), -Dot(zAxis, eye), 1);
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
    // A 90 degree field gives yScale 1, and aspect 2 then gives xScale 0.5.
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    const float depth = zFar / (zFar - zNear);
    // The 1 in the last column copies view z into w for the later division. With zNear 1 and zFar
    // 2, depth is 2: z = 1 gives 0 / 1 = 0 and z = 2 gives 2 / 2 = 1.
    return Rows(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, depth, 1, 0, 0, -zNear * depth, 0);
}

Matrix MatrixOrthoLH(float width, float height, float zNear, float zFar) {
    // w stays 1, so depth is linear: with planes 1 and 5, z = 1 gives 0.25 - 0.25 = 0 and z = 5
    // gives 1.
    return Rows(2.0f / width, 0, 0, 0, 0, 2.0f / height, 0, 0, 0, 0, 1.0f / (zFar - zNear), 0, 0, 0,
                zNear / (zNear - zFar), 1);
}

Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The last row shifts the box's centre to 0: with left 0 and right 800, x = 0 gives -1 and x =
    // 800 gives 1. Passing bottom 600 and top 0 makes y run downwards.
    return Rows(2.0f / (right - left), 0, 0, 0, 0, 2.0f / (top - bottom), 0, 0, 0, 0, 1.0f / (zFar - zNear), 0,
                (left + right) / (left - right), (top + bottom) / (bottom - top), zNear / (zNear - zFar), 1);
}

}  // namespace plat
