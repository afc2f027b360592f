// What the draws of the two worlds share: the view as the device holds it once the camera has set it, the
// frame parameters of the toon shader taken from it, and the shadow parameters handed on after the shadow
// pass. Main thread, inside the frame's scene begin and end.
#pragma once

#include "platform/gfx/GfxTypes.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

struct WorldView {
    plat::Matrix view;
    plat::Matrix projection;
    plat::Light light;          // directional light 0
    plat::Vec3 cameraPosition;  // the translation row of the inverse view
};

// Reads view, projection and light 0 back from the device.
WorldView ReadWorldView();
// "LightDir", "LightColor", "LightAmbient", "LightSpecular", "mV", "mP" and "CamPos".
void SetToonFrameParameters(const WorldView& view);
// "mLightVP" and "ShadowTex" from the shadow map's last pass.
void SetToonShadowParameters();
