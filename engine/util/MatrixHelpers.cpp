/*
 * Builds and adjusts matrices in the row form, where the translation is the fourth row and the
 * left factor of a product acts first.
 */
#include "engine/util/MatrixHelpers.h"

void MatrixLookAtPoint(plat::Matrix& matrix, const plat::Vec3& target, const plat::Vec3& up) {
    const plat::Vec3 z = plat::Normalize(target - matrix.Translation());
    // `up` must not be parallel to z, or the cross product is zero and there is no x axis.
    const plat::Vec3 x = plat::Normalize(plat::Cross(up, z));
    const plat::Vec3 y = plat::Normalize(plat::Cross(z, x));
    const plat::Vec3 rows[3] = {x, y, z};
    for (int r = 0; r < 3; ++r) {
        matrix.m[r][0] = rows[r].x;
        matrix.m[r][1] = rows[r].y;
        matrix.m[r][2] = rows[r].z;
    }
}

void MatrixFromPosition(plat::Matrix& matrix, const plat::Vec3& position) {
    matrix = plat::MatrixTranslation(position);
}

void MatrixPreTranslate(plat::Matrix& matrix, const plat::Vec3& offset) {
    matrix = plat::MatrixTranslation(offset) * matrix;
}
