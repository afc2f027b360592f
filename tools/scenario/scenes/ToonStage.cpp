/*
 * Draws a small lit world in two passes that share state through the shader singletons. Each draw
 * puts the camera on the device, copies camera and light 0 into the toon shader, renders depth
 * from the light's side, then draws the visible picture using that shadow result. The light is
 * read back from the device, so values set at setup count only once they have been applied there.
 */
#include "ToonStage.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/Light.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"

namespace scenario {

void SetToonFrameParameters(plat::Device& device, const plat::Matrix& view, const plat::Matrix& projection,
                            const plat::Vec3& eye) {
    ToonShader& toon = ToonShader::GetInstance();
    plat::Light light;
    device.GetLight(0, &light);
    toon.SetMatrix("mV", view);
    toon.SetMatrix("mP", projection);
    toon.SetValue("CamPos", &eye, sizeof eye);
    toon.SetValue("LightDir", &light.direction, sizeof light.direction);
    toon.SetVector("LightColor", {light.diffuse.r, light.diffuse.g, light.diffuse.b, light.diffuse.a});
    toon.SetVector("LightAmbient", {light.ambient.r, light.ambient.g, light.ambient.b, light.ambient.a});
    toon.SetVector("LightSpecular", {light.specular.r, light.specular.g, light.specular.b, light.specular.a});
}

namespace {

void DrawShadows(plat::Device& device, const ToonStage& stage) {
    ShadowMap& shadow = ShadowMap::GetInstance();
    plat::Light light;
    device.GetLight(0, &light);
    // The direction must have unit length for the 30 to be a distance: looking at (0, 0.8, 0.5),
    // the play light puts this point near (25.7, 16.2, 0.5).
    shadow.Begin(stage.lookAt - light.direction * 30.0f);
    shadow.SetMatrix("mW", plat::MatrixIdentity());
    shadow.DrawMesh(stage.ground);
    for (const ToonPart& part : stage.parts) {
        shadow.SetMatrix("mW", part.world);
        shadow.DrawMesh(part.mesh);
    }
    shadow.End();
    ToonShader& toon = ToonShader::GetInstance();
    // The main pass reads both of these, so the shadow pass has to finish first.
    toon.SetMatrix("mLightVP", shadow.lightViewProjection);
    toon.SetTexture("ShadowTex", shadow.shadowTexture.texture.get());
}

void DrawMain(const ToonStage& stage) {
    ToonShader& toon = ToonShader::GetInstance();
    toon.SetFloat("RefPower", 0.0f);
    toon.SetMatrix("mW", stage.skyWorld);
    toon.DrawMesh(stage.sky);
    toon.SetMatrix("mW", plat::MatrixIdentity());
    toon.DrawMesh(stage.ground);
    for (const ToonPart& part : stage.parts) {
        toon.SetMatrix("mW", part.world);
        toon.SetFloat("RefPower", part.refPower);
        toon.DrawMesh(part.mesh);
        // The value stays set on the shader, so it returns to 0 for whatever is drawn after the
        // last part.
        toon.SetFloat("RefPower", 0.0f);
    }
}

}  // namespace

void SetUpPlayLightAndShader() {
    Light& light = Light::GetInstance();
    light.direction = plat::Normalize({-1.0f, -0.6f, 0.0f});
    light.diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.ambient = {0.8f, 0.8f, 0.8f, 1.0f};
    light.specular = {1.0f, 1.0f, 1.0f, 1.0f};
    ToonShader::GetInstance().Init();
}

void ToonStage::Draw() const {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    const plat::Matrix view = plat::MatrixLookAtLH(eye, lookAt, {0.0f, 1.0f, 0.0f});
    // The "toonScene" dump section projects its sample points with these same numbers, so both
    // must change together.
    const plat::Matrix projection = plat::MatrixPerspectiveFovLH(1.0472f, 1280.0f / 720.0f, 1.0f, 1600.0f);
    device->SetTransform(plat::TransformKind::View, view);
    device->SetTransform(plat::TransformKind::Projection, projection);
    SetToonFrameParameters(*device, view, projection, eye);
    DrawShadows(*device, *this);
    DrawMain(*this);
}

}  // namespace scenario
