// A 4x4 matrix for row vectors (v' = v * M), as the game composes transforms: a part's matrix is its local
// matrix times its parent's. m[row][column]; the translation sits in row 3.
#pragma once

namespace plat {

struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

}  // namespace plat
