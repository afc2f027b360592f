/*
 * Looks the player up anew each frame and circles a point in its frame at constant world angles,
 * so a turning jeep does not swing the eye round.
 */
#include "engine/camera/ActionTitle.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraWorld.h"
#include "platform/math/Matrix.h"

void ActionTitle::Update(Camera& camera) {
    const CameraWorld* world = GetCameraWorld();
    CameraTarget* player = world ? world->GetPlayer() : nullptr;
    if (!player) return;
    camera.SetPitch(kPitch);
    camera.SetYaw(kYaw);
    TakeView(Circle(plat::MatrixTranslation(2.8f, 1.8f, 0.2f) * player->GetWorldMatrix(), {0.0f, -1.0f, -8.4f}, kPitch,
                    kYaw));
    ShowUpright(camera);
}
