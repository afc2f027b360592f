/*
 * Adds mouse motion straight to the camera's stored angles and wheel motion to the zoom, then
 * circles the target with the result.
 */
#include "engine/camera/ActionLookAtObject.h"

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/ApplicationState.h"
#include "platform/math/Matrix.h"
#include "platform/os/KeyState.h"

namespace {

constexpr float kEyeDistance = 2.5f;
constexpr float kLookUp = 1.0f;

}  // namespace

void ActionLookAtObject::Update(Camera& camera) {
    if (!target_) return;
    if (const std::optional<plat::Point> motion = TakeMouseMotion()) {
        camera.SetPitch(camera.GetPitch() + static_cast<float>(motion->y) * mouseSensitivity_);
        camera.SetYaw(camera.GetYaw() + static_cast<float>(motion->x) * mouseSensitivity_);
    }
    const float zoomRate = plat::IsKeyDown(plat::key::kControl) ? kFastZoom : kZoom;
    // The zoom has no limits: from 0, one notch of 120 adds 3.6, which moves the eye's offset from
    // -2.5 to 1.1.
    zoom_ += static_cast<float>(ApplicationState::GetInstance().GetWheelDelta()) * zoomRate;

    TakeView(Circle(plat::MatrixTranslation(0.0f, kLookUp, 0.0f) * target_->GetWorldMatrix(),
                    {0.0f, 0.0f, zoom_ - kEyeDistance}, camera.GetPitch(), camera.GetYaw()));
    ShowUpright(camera);
    camera.SetFieldOfView(60.0f);
}
