/*
 * Sets up and steps a flight onto the target. Init fixes both ends and the up vector's step;
 * Update turns up before the base class moves the view.
 */
#include "engine/camera/ActionToTargetMove.h"

#include "engine/camera/Camera.h"
#include "platform/math/Matrix.h"

void ActionToTargetMove::Init(Camera& camera) {
    if (!target_) return;
    // Tilted down in world axes, whatever the object's heading.
    const View end = Circle(plat::MatrixTranslation(kLookAlongX, 0.0f, 0.0f) * target_->GetWorldMatrix(),
                            {0.0f, 0.0f, -kEyeDistance}, kEyeTilt, 0.0f);
    StartMove(camera.GetEye(), camera.GetLookAt(), end.eye, end.lookAt);
    currentUp_ = camera.GetUp();
    endUp_ = {0.0f, 1.0f, 0.0f};
    upStep_ = (endUp_ - currentUp_) * kStepShare;
    camera.SetFieldOfView(60.0f);
}

void ActionToTargetMove::Update(Camera& camera) {
    if (IsStarted()) {
        if (IsFlying()) currentUp_ += upStep_;
        // After the flight the exact end vector is written, so rounding gathered over the added
        // steps does not remain.
        camera.SetUp(IsFlying() ? currentUp_ : endUp_);
    }
    ActionMoveBase::Update(camera);
}
