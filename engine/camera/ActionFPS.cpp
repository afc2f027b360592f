/*
 * Turns the view with the mouse, jitters it, and hangs eye and look-at on the target's turret
 * matrix before casting the aim ray and writing the camera.
 */
#include "engine/camera/ActionFPS.h"
#include "engine/util/Angles.h"

#include "engine/camera/Camera.h"
#include "platform/math/Matrix.h"

namespace {

constexpr float kShakeAmount = 0.02f;
constexpr float kAmplitudeScale = 0.7f;
constexpr float kEyeDistance = 2.5f;
constexpr float kLookUp = 1.0f;

}  // namespace

void ActionFPS::Shake(Camera& camera) { ShakeStep(camera, kShakeAmount); }

void ActionFPS::Update(Camera& camera) {
    if (!target_) return;
    const Angles turned = TurnWithMouse(camera);
    // Stored before ShakeStep, which lowers the stored pitch; storing it afterwards would erase
    // that drop.
    camera.SetPitch(turned.pitch);
    camera.SetYaw(turned.yaw);
    ShakeStep(camera, kShakeAmount);
    JitterByAmplitude(kAmplitudeScale);

    const plat::Matrix eyeFrame = plat::MatrixTranslation(shakeOffsetX_, shakeOffsetY_, -kEyeDistance) *
        plat::MatrixRotationX(turned.pitch * kRadiansPerDegree) * plat::MatrixRotationY(turned.yaw * kRadiansPerDegree);
    const plat::Matrix lookFrame =
        plat::MatrixTranslation(shakeOffsetX_, shakeOffsetY_ + kLookUp, 0.0f) * *target_->GetMatrix("turret_xy");
    lookAt_ = lookFrame.Translation();
    eye_ = eyeFrame.Translation() + lookAt_;
    CheckObstacle();

    camera.SetEye(eye_);
    camera.SetLookAt(lookAt_);
    // Row 1 of the frame is the turret's y axis in world space.
    camera.SetUp({lookFrame.m[1][0], lookFrame.m[1][1], lookFrame.m[1][2]});
    camera.SetFieldOfView(30.0f);
}
