// ActionToNowMove: see the header.
#include "engine/camera/ActionToNowMove.h"

#include "engine/camera/Camera.h"
#include "platform/math/Matrix.h"

void ActionToNowMove::Init(const Camera& camera) {
    if (!target_) return;
    const plat::Matrix lookFrame =
        plat::MatrixTranslation(2.0f + shakeOffsetX_, 1.0f + shakeOffsetY_, 0.0f) * *target_->GetMatrix("turret_xy");
    const plat::Vec3 endLook = lookFrame.Translation();
    const plat::Matrix eyeFrame = plat::MatrixTranslation(0.0f, 0.0f, -kEyeDistance) *
        plat::MatrixRotationX(camera.GetPitch() * Camera::kDegreesToRadians) *
        plat::MatrixRotationY(camera.GetYaw() * Camera::kDegreesToRadians);
    StartMove(camera.GetEye(), camera.GetLookAt(), eyeFrame.Translation() + endLook, endLook);
}
