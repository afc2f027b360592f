/*
 * Turns, limits and stores the angles, then jitters, places the eye round the turret point, lifts
 * it off the ground and casts the aim ray from the lifted eye.
 */
#include "engine/camera/ActionNormal.h"
#include "engine/util/Angles.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "platform/math/Matrix.h"

namespace {

constexpr float kShakeAmount = 0.04f;
constexpr float kEyeDistance = 6.2f;
// The looked-at point beside and above the turret pivot, in the turret's frame.
constexpr float kLookSide = 2.0f;
constexpr float kLookUp = 1.0f;

float WrapDegrees(float degrees) {
    // The remainder keeps the sign of its input: -30 stays -30 and is raised to 330, while 725
    // gives 5.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped;
}

}  // namespace

void ActionNormal::Update(Camera& camera) {
    if (!target_) return;
    const Angles turned = TurnWithMouse(camera);
    const float pitch = std::clamp(turned.pitch, kMinPitch, kMaxPitch);
    const float yaw = WrapDegrees(turned.yaw);
    // Stored before ShakeStep lowers it, so the stored pitch can stand at -60.05 until the next
    // frame clamps it.
    camera.SetPitch(pitch);
    camera.SetYaw(yaw);
    ShakeStep(camera, kShakeAmount);
    JitterByAmplitude(1.0f);

    const plat::Matrix eyeFrame = plat::MatrixTranslation(shakeOffsetX_, shakeOffsetY_, -kEyeDistance) *
        plat::MatrixRotationX(pitch * kRadiansPerDegree) * plat::MatrixRotationY(yaw * kRadiansPerDegree);
    const plat::Matrix lookFrame = plat::MatrixTranslation(shakeOffsetX_ + kLookSide, shakeOffsetY_ + kLookUp, 0.0f) *
        *target_->GetMatrix("turret_xy");
    lookAt_ = lookFrame.Translation();
    eye_ = eyeFrame.Translation() + lookAt_;
    CheckGround();
    CheckObstacle();

    camera.SetEye(eye_);
    camera.SetLookAt(lookAt_);
    camera.SetUp({0.0f, 1.0f, 0.0f});
    camera.SetFieldOfView(60.0f);
}
