// ActionMissionComp: see the header.
#include "engine/camera/ActionMissionComp.h"

#include "engine/camera/Camera.h"
#include "platform/math/Matrix.h"

void ActionMissionComp::Update(Camera& camera) {
    if (!target_) return;
    ParkCursor();
    const plat::Matrix eyeFrame = plat::MatrixTranslation(0.0f, 0.0f, -6.2f) *
        plat::MatrixRotationX(camera.GetPitch() * Camera::kDegreesToRadians) *
        plat::MatrixRotationY(camera.GetYaw() * Camera::kDegreesToRadians);
    const plat::Matrix lookFrame = plat::MatrixTranslation(2.0f, 1.0f, 0.0f) * *target_->GetMatrix("turret_xy");
    lookAt_ = lookFrame.Translation();
    eye_ = eyeFrame.Translation() + lookAt_;
    CheckGround();
    CheckObstacle();

    camera.SetEye(eye_);
    camera.SetLookAt(lookAt_);
    camera.SetUp({0.0f, 1.0f, 0.0f});
    camera.SetFieldOfView(60.0f);
}
