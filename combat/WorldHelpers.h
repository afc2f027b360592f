// Two helpers that the vehicles, the enemy behaviours and the map objects share: whether a world matrix's
// position is inside the camera's depth range, and the game's rotation of a matrix by angles in degrees.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

// True when the translation of `world` projects (WorldToScreen, with the device's current view) to a depth
// between 0 and 1; the screen x and y are not tested: wrecks vanish only once behind or beyond the camera.
bool IsOnScreen(const plat::Matrix* world);

// matrix = Rz x Rx x Ry x matrix with the angles of `degrees` (x, y, z) times 0.017453: with row vectors it
// turns first about y, then about x, then about z, then applies the old matrix.
void RotateYXZ(plat::Matrix& matrix, const plat::Vec3& degrees);
