/*
 * Precomputes a straight path and an arc height in StartMove, then has Update step along the path
 * and add the arc only to the shown points. Up and field of view are not written here, so the
 * camera keeps its earlier ones.
 */
#include "engine/camera/ActionMoveBase.h"

#include <algorithm>

#include "engine/camera/Camera.h"

namespace {

// A move this long or longer arcs kMaxArcHeight high.
constexpr float kFullArcLength = 700.0f;
constexpr float kMaxArcHeight = 30.0f;

}  // namespace

void ActionMoveBase::StartMove(const plat::Vec3& fromEye, const plat::Vec3& fromLook, const plat::Vec3& toEye,
                               const plat::Vec3& toLook) {
    currentEye_ = fromEye;
    currentLook_ = fromLook;
    endEye_ = toEye;
    endLook_ = toLook;
    // A move of 350 units gives 0.5 and so an arc 15 high.
    arcHeight_ = std::min(plat::Length(endEye_ - currentEye_) / kFullArcLength, 1.0f) * kMaxArcHeight;
    duration_ = kDuration;
    eyeStep_ = (endEye_ - currentEye_) * kStepShare;
    lookStep_ = (endLook_ - currentLook_) * kStepShare;
}

float ActionMoveBase::ArcAt(std::uint32_t frame) const {
    // Runs from -0.5 at frame 0, where the lift is 0, to 0 at frame 25, where it is the full
    // height.
    const float fromMiddle = static_cast<float>(frame) / duration_ - 0.5f;
    return (1.0f - 4.0f * (fromMiddle * fromMiddle)) * arcHeight_;
}

void ActionMoveBase::Update(Camera& camera) {
    ParkCursor();
    if (!IsStarted()) {
        camera.SetDoneFlag(1);
        return;
    }
    if (IsFlying()) {
        // The lift of the frame counter before it advances.
        const plat::Vec3 lift{0.0f, ArcAt(frameCounter_), 0.0f};
        currentEye_ += eyeStep_;
        currentLook_ += lookStep_;
        ++frameCounter_;
        eye_ = currentEye_ + lift;
        lookAt_ = currentLook_ + lift;
    } else {
        camera.SetDoneFlag(1);
        // Taken from the stored end, so rounding in fifty summed steps leaves no offset.
        eye_ = endEye_;
        lookAt_ = endLook_;
        CheckObstacle();
    }
    camera.SetEye(eye_);
    camera.SetLookAt(lookAt_);
}
