// A 4x4 matrix for row vectors (v' = v * M), as the game composes transforms: a part's matrix is its local
// matrix times its parent's. m[row][column]; the translation sits in row 3.
// Builders follow the left-handed conventions of the game's renderer: angles in radians, rotations clockwise
// when looking along the axis toward the origin, projections mapping depth to 0..1.
#pragma once

#include "platform/math/Vector.h"

namespace plat {

struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    Vec3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
    void SetTranslation(const Vec3& t) {
        m[3][0] = t.x;
        m[3][1] = t.y;
        m[3][2] = t.z;
    }
};

Matrix operator*(const Matrix& a, const Matrix& b);
bool operator==(const Matrix& a, const Matrix& b);

Matrix MatrixIdentity();
Matrix MatrixTranspose(const Matrix& a);
float MatrixDeterminant(const Matrix& a);
// The inverse of a into out, and true; for a singular matrix (or one whose inverse does not fit in a float)
// false, with out left as it was, so that no NaN reaches the game. determinant, when given, receives a's.
bool MatrixInverse(const Matrix& a, Matrix& out, float* determinant = nullptr);

Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixTranslation(const Vec3& t);
Matrix MatrixScaling(float x, float y, float z);
Matrix MatrixRotationX(float radians);
Matrix MatrixRotationY(float radians);
Matrix MatrixRotationZ(float radians);
// Rotation about an axis through the origin (normalised here; a zero axis gives the identity).
Matrix MatrixRotationAxis(const Vec3& axis, float radians);
// Roll about z first, then pitch about x, then yaw about y: Rz * Rx * Ry.
Matrix MatrixRotationYawPitchRoll(float yaw, float pitch, float roll);

// Left-handed view matrix: the eye looks along +z toward at, up gives +y.
Matrix MatrixLookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
// Left-handed perspective projection; fovY vertical field of view, aspect width / height; depth 0 at zNear,
// 1 at zFar.
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
// Left-handed orthographic projection of a width x height box centred on the view axis.
Matrix MatrixOrthoLH(float width, float height, float zNear, float zFar);
// Left-handed orthographic projection of the box left..right, bottom..top.
Matrix MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);

}  // namespace plat
