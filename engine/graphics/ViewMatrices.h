// The two helpers that read the device's current view: the camera-facing rotation of billboards and the
// projection of a world point onto the back buffer. Both do nothing while there is no device.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

// The inverse of the device's view transform with its translation zeroed: a quad turned toward the camera.
void MatrixBillboard(plat::Matrix& matrix);
// The world point projected with the device's viewport, projection and view: x, y in back-buffer pixels, z the
// depth (0..1 inside the view volume).
void WorldToScreen(plat::Vec3& out, const plat::Vec3& in);
