// ActionBase: see the header.
#include "engine/camera/ActionBase.h"

#include "engine/camera/Camera.h"
#include "engine/graphics/GraphicsManager.h"
#include "platform/os/Random.h"

ActionBase::ActionBase() {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    mouseCentreX_ = static_cast<int>(present.backBufferWidth / 2);
    mouseCentreY_ = static_cast<int>(present.backBufferHeight / 2);
}

void ActionBase::Shake(Camera& camera) { ShakeStep(camera, 0.04f); }

void ActionBase::ShakeStep(Camera& camera, float amount) {
    shakeOffsetX_ = 0.0f;
    shakeOffsetY_ = 0.0f;
    if (camera.GetShakeFlag() == 0) return;
    shakeOffsetX_ = static_cast<float>(plat::Random() % 3 - 1) * amount;
    shakeOffsetY_ = static_cast<float>(plat::Random() % 3 - 1) * amount;
    camera.SetPitch(camera.GetPitch() - 0.05f);
}
