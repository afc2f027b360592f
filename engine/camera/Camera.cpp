/*
 * Hands the stored view to the device and builds the behaviours that change it. Each setter makes
 * a new behaviour through MakeAction and drops the camera's hold on the previous one, so selecting
 * the running kind again restarts it from its defaults. Eye, look-at, up, pitch and yaw live in
 * the camera, not in the behaviour, and so carry over from one to the next.
 */
#include "engine/camera/Camera.h"
#include "engine/util/Angles.h"

#include "engine/camera/ActionBossAppearance.h"
#include "engine/camera/ActionFPS.h"
#include "engine/camera/ActionLookAtObject.h"
#include "engine/camera/ActionMissionComp.h"
#include "engine/camera/ActionNormal.h"
#include "engine/camera/ActionTitle.h"
#include "engine/camera/ActionToNowMove.h"
#include "engine/camera/ActionToTargetMove.h"
#include "engine/graphics/GraphicsManager.h"
#include "platform/math/Matrix.h"

namespace {

// A behaviour with its starting values: `sensitivity` for the views the mouse turns (0 for the others), and the
// target to follow.
template <typename Action>
std::shared_ptr<Action> MakeAction(CameraTarget* target, float sensitivity = 0.0f) {
    auto action = std::make_shared<Action>();
    action->SetMouseSensitivity(sensitivity);
    action->SetTarget(target);
    return action;
}

}  // namespace

void Camera::SetTransform() const {
    GraphicsManager& graphics = GraphicsManager::GetInstance();
    plat::Device* device = graphics.GetDevice();
    if (!device) return;
    // The back buffer, not the window: the picture is drawn at 1280x720 and stretched over the window.
    const PresentParameters& present = graphics.GetPresentParameters();
    // Both sizes are cast before the division: 1280 / 720 in whole numbers would give 1, not about
    // 1.778, and distort the picture.
    const float aspect = static_cast<float>(present.backBufferWidth) / static_cast<float>(present.backBufferHeight);
    device->SetTransform(plat::TransformKind::View, plat::MatrixLookAtLH(eye_, lookAt_, up_));
    // The stored angle is in degrees and the matrix wants radians: 60 becomes about 1.047.
    device->SetTransform(plat::TransformKind::Projection,
                         plat::MatrixPerspectiveFovLH(fieldOfView_ * kRadiansPerDegree, aspect, kNearPlane, kFarPlane));
}

void Camera::SetActionTitle(CameraTarget* target) { action_ = MakeAction<ActionTitle>(target); }

void Camera::SetActionNormal(CameraTarget* target) {
    action_ = MakeAction<ActionNormal>(target, ActionNormal::kMouseSensitivity);
}

void Camera::SetActionFPS(CameraTarget* target) {
    action_ = MakeAction<ActionFPS>(target, ActionFPS::kMouseSensitivity);
}

void Camera::SetActionMissionComp(CameraTarget* target) { action_ = MakeAction<ActionMissionComp>(target); }

void Camera::SetActionBossAppearance(CameraTarget* target) { action_ = MakeAction<ActionBossAppearance>(target); }

void Camera::SetActionToNowMove(CameraTarget* target) {
    auto move = MakeAction<ActionToNowMove>(target);
    // Needs the target that MakeAction has just stored: without one Init returns at once and no
    // flight is started.
    move->Init(*this);
    action_ = std::move(move);
}

void Camera::SetActionToTargetMove(CameraTarget* target) {
    auto move = MakeAction<ActionToTargetMove>(target);
    // Unlike the move back to the player, this Init also writes to the camera: with a target, the
    // field of view changes here, before the first update.
    move->Init(*this);
    action_ = std::move(move);
}

void Camera::SetActionLookAtObject(CameraTarget* target) {
    action_ = MakeAction<ActionLookAtObject>(target, ActionLookAtObject::kMouseSensitivity);
}
