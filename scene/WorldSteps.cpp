// The shared steps of the worlds' updates and draws.
#include "scene/WorldSteps.h"

#include "engine/camera/CameraManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "engine/sound/SoundManager.h"

namespace {

// Carries the camera's state to the sound listener and the toon shader. The view is read back from
// the device, so the camera must have set its transforms before the frame parameters are taken.
// The shadow parameters come from the shadow map instead and are handed over separately after its
// pass.
plat::Vec4 AsVector(const plat::ColorValue& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

Camera* CurrentCamera() { return CameraManager::GetInstance().GetCamera(); }

// The action may move the eye or the look-at point, so forward is derived afterwards; without an
// action it keeps its old value.
void UpdateCameraBehaviour(Camera& camera) {
    ActionBase* action = camera.GetAction();
    if (!action) return;
    action->Update(camera);
    camera.SetForward(plat::Normalize(camera.GetLookAt() - camera.GetEye()));
}

void PlaceListener(const plat::Vec3& position, const plat::Vec3& front, const plat::Vec3& top) {
    plat::Listener& listener = SoundManager::GetInstance().GetListener();
    // Position and orientation are deferred so that the commit applies both together.
    listener.SetPosition(position, plat::Apply::Deferred);
    listener.SetOrientation(front, top, plat::Apply::Deferred);
    listener.CommitDeferredSettings();
}

WorldView ReadWorldView() {
    WorldView view;
    const plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) return view;
    view.view = device->GetTransform(plat::TransformKind::View);
    view.projection = device->GetTransform(plat::TransformKind::Projection);
    device->GetLight(0, &view.light);
    plat::Matrix inverse;
    // The inverse view maps the camera's origin to the world, so its translation is the eye: an
    // unrotated view that shifts by (0, 0, 10) gives (0, 0, -10). A view without an inverse leaves
    // the default position.
    if (plat::MatrixInverse(view.view, inverse)) view.cameraPosition = inverse.Translation();
    return view;
}

void SetToonFrameParameters(const WorldView& view) {
    ToonShader& toon = ToonShader::GetInstance();
    // Direction and camera position have three components and go in as raw bytes with their size;
    // the colours are widened to four-component vectors.
    toon.SetValue("LightDir", &view.light.direction, sizeof view.light.direction);
    toon.SetVector("LightColor", AsVector(view.light.diffuse));
    toon.SetVector("LightAmbient", AsVector(view.light.ambient));
    toon.SetVector("LightSpecular", AsVector(view.light.specular));
    toon.SetMatrix("mV", view.view);
    toon.SetMatrix("mP", view.projection);
    toon.SetValue("CamPos", &view.cameraPosition, sizeof view.cameraPosition);
}

void SetToonShadowParameters() {
    ShadowMap& shadow = ShadowMap::GetInstance();
    ToonShader& toon = ToonShader::GetInstance();
    toon.SetMatrix("mLightVP", shadow.lightViewProjection);
    toon.SetTexture("ShadowTex", shadow.shadowTexture.texture.get());
}
