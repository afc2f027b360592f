// The steps the updates and draws of the two worlds share: running the camera's behaviour, placing the 3D
// listener, the view as the device holds it once the camera has set it, the toon shader's frame parameters
// taken from that view, and the shadow parameters handed on after the shadow pass. Main thread; the draws
// inside the frame's scene begin and end.
#pragma once

#include "platform/gfx/GfxTypes.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

class Camera;

struct WorldView {
    plat::Matrix view;
    plat::Matrix projection;
    plat::Light light;          // directional light 0
    plat::Vec3 cameraPosition;  // the translation row of the inverse view
};

// The current camera, or null before a world has made one.
Camera* CurrentCamera();
// When the camera has a behaviour: the behaviour's update on the camera, then its forward vector becomes the
// unit vector from eye to look-at. Without one both keep what they had.
void UpdateCameraBehaviour(Camera& camera);
// The listener's position and orientation as deferred settings, then the commit of every deferred setting.
void PlaceListener(const plat::Vec3& position, const plat::Vec3& front, const plat::Vec3& top);

// Reads view, projection and light 0 back from the device.
WorldView ReadWorldView();
// "LightDir", "LightColor", "LightAmbient", "LightSpecular", "mV", "mP" and "CamPos".
void SetToonFrameParameters(const WorldView& view);
// "mLightVP" and "ShadowTex" from the shadow map's last pass.
void SetToonShadowParameters();
