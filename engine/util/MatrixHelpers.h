// Small matrix helpers that vehicles, bullets, effects and map objects build their world matrices with. They
// touch only the matrix they are given; the helpers that read the device's view live in
// engine/graphics/ViewMatrices.h.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

// Turns the matrix's rows 0..2 toward `target` (z), with x = up x z and y = z x x, keeping the translation row
// and the fourth column.
void MatrixLookAtPoint(plat::Matrix& matrix, const plat::Vec3& target, const plat::Vec3& up);
// Row 0, 1 or 2 of the matrix as a vector: the frame's x, y or z axis.
inline plat::Vec3 MatrixRow(const plat::Matrix& matrix, int row) {
    return {matrix.m[row][0], matrix.m[row][1], matrix.m[row][2]};
}
// The identity with the position as translation.
void MatrixFromPosition(plat::Matrix& matrix, const plat::Vec3& position);
// matrix = translation(offset) x matrix: the offset applied in the matrix's own frame.
void MatrixPreTranslate(plat::Matrix& matrix, const plat::Vec3& offset);
