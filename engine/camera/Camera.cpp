// Camera: see the header.
#include "engine/camera/Camera.h"

#include "engine/graphics/GraphicsManager.h"
#include "platform/math/Matrix.h"

void Camera::SetTransform() const {
    GraphicsManager& graphics = GraphicsManager::GetInstance();
    plat::Device* device = graphics.GetDevice();
    if (!device) return;
    // The back buffer, not the window: the picture is drawn at 1280x720 and stretched over the window.
    const PresentParameters& present = graphics.GetPresentParameters();
    const float aspect = static_cast<float>(present.backBufferWidth) / static_cast<float>(present.backBufferHeight);
    device->SetTransform(plat::TransformKind::View, plat::MatrixLookAtLH(eye_, lookAt_, up_));
    device->SetTransform(plat::TransformKind::Projection,
                         plat::MatrixPerspectiveFovLH(fieldOfView_ * kDegreesToRadians, aspect, kNearPlane, kFarPlane));
}
