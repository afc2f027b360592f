// Helpers that the vehicles, the enemy behaviours and the map objects share: whether a world matrix's position
// is inside the camera's depth range, the game's rotation of a matrix by angles in degrees, and a ray onto the
// current map's ground.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"
#include "platform/mesh/MeshRayTree.h"

// True when the translation of `world` projects (WorldToScreen, with the device's current view) to a depth
// between 0 and 1; the screen x and y are not tested: wrecks vanish only once behind or beyond the camera.
bool IsOnScreen(const plat::Matrix* world);

// matrix = Rz x Rx x Ry x matrix with the angles of `degrees` (x, y, z) times 0.017453: with row vectors it
// turns first about y, then about x, then about z, then applies the old matrix.
void RotateYXZ(plat::Matrix& matrix, const plat::Vec3& degrees);

// The ray from `origin` along `direction` against the current map's ground mesh, in the mesh's own coordinates
// (the ground matrix is not applied), as the tank's probes and the plane's altitude floor cast it. No map, no
// ground mesh or a miss: no hit.
plat::RayHit CastOnGround(const plat::Vec3& origin, const plat::Vec3& direction);
