#include "engine/camera/ActionToNowMove.h"

#include "engine/camera/Camera.h"
#include "platform/math/Matrix.h"

void ActionToNowMove::Init(const Camera& camera) {
    if (!target_) return;
    // The third-person place for the current angles, without jitter: a new behaviour's offsets are 0.
    const View end = Circle(
        plat::MatrixTranslation(2.0f + shakeOffsetX_, 1.0f + shakeOffsetY_, 0.0f) * *target_->GetMatrix("turret_xy"),
        {0.0f, 0.0f, -kEyeDistance}, camera.GetPitch(), camera.GetYaw());
    StartMove(camera.GetEye(), camera.GetLookAt(), end.eye, end.lookAt);
}
