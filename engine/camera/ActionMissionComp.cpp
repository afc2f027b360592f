/*
 * Rebuilds the orbit from the camera's stored angles each frame, lifting the eye before the aim
 * ray leaves it and the view is written.
 */
#include "engine/camera/ActionMissionComp.h"

#include "engine/camera/Camera.h"
#include "platform/math/Matrix.h"

void ActionMissionComp::Update(Camera& camera) {
    if (!target_) return;
    ParkCursor();
    TakeView(Circle(plat::MatrixTranslation(2.0f, 1.0f, 0.0f) * *target_->GetMatrix("turret_xy"), {0.0f, 0.0f, -6.2f},
                    camera.GetPitch(), camera.GetYaw()));
    CheckGround();
    CheckObstacle();
    ShowUpright(camera);
    camera.SetFieldOfView(60.0f);
}
