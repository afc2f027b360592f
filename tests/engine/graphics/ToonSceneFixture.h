// A small lit scene for the toon shader and the shadow map: a white ground plane and a box floating above it,
// written as .x files by the test, under a light from above, seen by a camera looking down at them.
#pragma once

#include "engine/graphics/Light.h"
#include "engine/graphics/Mesh.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "platform/math/Matrix.h"
#include "platform/os/TestSeam.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/platform/mesh/XFileFixtures.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace toon_testing {

// A box from lo to hi, each side a quad wound clockwise seen from outside, with its own flat normal.
inline xfixture::Model Box(const plat::Vec3& lo, const plat::Vec3& hi) {
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    const struct {
        plat::Vec3 normal;
        plat::Vec3 corners[4];
    } sides[] = {
        {{0, 1, 0}, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}},
        {{0, -1, 0}, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
        {{1, 0, 0}, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}},
        {{-1, 0, 0}, {{x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}}},
        {{0, 0, 1}, {{x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}}},
        {{0, 0, -1}, {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}},
    };
    xfixture::Model model;
    for (const auto& side : sides) {
        std::vector<std::uint32_t> face;
        for (const plat::Vec3& corner : side.corners) {
            face.push_back(static_cast<std::uint32_t>(model.positions.size()));
            model.positions.push_back(corner);
            model.normals.push_back(side.normal);
            model.uvs.push_back({0, 0});
        }
        model.faces.push_back(face);
        model.faceMaterials.push_back(0);
    }
    model.materials = {xfixture::Material{{1, 1, 1, 1}, 8.0f, {0, 0, 0}, {0, 0, 0}, ""}};
    return model;
}

// The top side of a box: a flat plane at height y.
inline xfixture::Model Plane(float half, float y) {
    xfixture::Model box = Box({-half, y - 1.0f, -half}, {half, y, half});
    xfixture::Model plane;
    plane.positions.assign(box.positions.begin(), box.positions.begin() + 4);
    plane.normals.assign(box.normals.begin(), box.normals.begin() + 4);
    plane.uvs.assign(box.uvs.begin(), box.uvs.begin() + 4);
    plane.faces = {box.faces[0]};
    plane.faceMaterials = {0};
    plane.materials = box.materials;
    return plane;
}

// The light's box is looked at with up (0, 1, 0), so the light never falls straight down; this one falls at 45
// degrees toward +x, which the toon ramp still shows as fully lit ground.
inline const plat::Vec3 kSlantedLight = plat::Normalize({1.0f, -1.0f, 0.0f});

// The graphics device lives for the whole suite: the shadow map makes its effect and targets on first use and
// keeps them, so every test of the process that draws shadows must be in this suite, on the device they were
// made on.
class ToonSceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;

    static void SetUpTestSuite() {
        window_ = plat::Window::Create("toon test", kWidth, kHeight).release();
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(GraphicsManager::GetInstance().Init(window_, kWidth, kHeight, false));
        GraphicsManager::GetInstance().SetDefaultRenderStates();
    }
    static void TearDownTestSuite() {
        GraphicsManager::GetInstance().Release();
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(GraphicsManager::GetInstance().GetDevice(), nullptr);
        plat::testseam::UseScriptedMessageBoxes(true);
        folder_ = scratch::MakeFolder();
        ToonShader::GetInstance().Init();
        ToonShader::GetInstance().ClearPointLights();
        ToonShader::GetInstance().SetPointLights();
    }
    void TearDown() override {
        ToonShader::GetInstance().Release();
        ResourceManager::GetInstance().Clear();
        std::filesystem::remove_all(folder_);
        plat::testseam::UseScriptedMessageBoxes(false);
    }

    plat::Device& device() { return *GraphicsManager::GetInstance().GetDevice(); }
    void ReadFrame() { frame_ = device().ReadBackBufferRgba(); }
    graphics_testing::Rgba Pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {frame_[i], frame_[i + 1], frame_[i + 2], frame_[i + 3]};
    }
    bool IsBackground(int x, int y) const { return graphics_testing::Near(Pixel(x, y), {0, 0, 0, 255}); }

    Mesh* LoadModel(const std::string& name, const xfixture::Model& model) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << xfixture::TextFile(model);
        return ResourceManager::GetInstance().GetMesh(path);
    }

    // The game's light of a mission and a camera looking straight down from eye_ (40 above the origin unless a
    // test moves it).
    void SetFrame(const plat::Vec3& lightDirection) {
        Light& light = Light::GetInstance();
        light.direction = lightDirection;
        light.diffuse = {1, 1, 1, 1};
        light.ambient = {0.8f, 0.8f, 0.8f, 1};
        light.specular = {1, 1, 1, 1};
        light.Apply();
        view_ = plat::MatrixLookAtLH(eye_, {eye_.x, 0, eye_.z}, {0, 0, 1});
        projection_ = plat::MatrixPerspectiveFovLH(1.0472f, static_cast<float>(kWidth) / kHeight, 1.0f, 1600.0f);
        ToonShader& toon = ToonShader::GetInstance();
        toon.SetMatrix("mV", view_);
        toon.SetMatrix("mP", projection_);
        toon.SetValue("CamPos", &eye_, sizeof eye_);
        plat::Light deviceLight;
        device().GetLight(0, &deviceLight);
        toon.SetValue("LightDir", &deviceLight.direction, sizeof deviceLight.direction);
        toon.SetVector("LightColor", {deviceLight.diffuse.r, deviceLight.diffuse.g, deviceLight.diffuse.b, 1});
        toon.SetVector("LightAmbient", {deviceLight.ambient.r, deviceLight.ambient.g, deviceLight.ambient.b, 1});
        toon.SetVector("LightSpecular", {deviceLight.specular.r, deviceLight.specular.g, deviceLight.specular.b, 1});
    }

    // Renders `casters` into the shadow map from 30 units back along the light, hands the result to the toon
    // shader, then draws `meshes` in the main pass into the back buffer.
    void Render(const std::vector<Mesh*>& casters, const std::vector<Mesh*>& meshes, const plat::Vec3& lightDirection) {
        ShadowMap& shadow = ShadowMap::GetInstance();
        shadow.Begin(plat::Vec3{0, 0, 0} - plat::Normalize(lightDirection) * 30.0f);
        for (Mesh* caster : casters) {
            shadow.SetMatrix("mW", plat::MatrixIdentity());
            shadow.DrawMesh(caster);
        }
        shadow.End();
        ToonShader& toon = ToonShader::GetInstance();
        toon.SetMatrix("mLightVP", shadow.lightViewProjection);
        toon.SetTexture("ShadowTex", shadow.shadowTexture.texture.get());
        device().Clear(plat::ClearTarget | plat::ClearDepth, 0xFF000000, 1.0f, 0);
        for (Mesh* mesh : meshes) {
            toon.SetMatrix("mW", plat::MatrixIdentity());
            toon.DrawMesh(mesh);
        }
        ReadFrame();
    }

    // Draws a plane of one colour under the slanted light and returns it, for drawing again.
    Mesh* DrawColouredPlane(const plat::Vec4& diffuse) {
        xfixture::Model model = Plane(20, 0);
        model.materials[0].diffuse = diffuse;
        Mesh* plane = LoadModel("plane.x", model);
        SetFrame(kSlantedLight);
        Render({}, {plane}, kSlantedLight);
        return plane;
    }

    // The back-buffer pixel where a world point appears.
    plat::Point ScreenOf(const plat::Vec3& world) const {
        const plat::Vec3 clip = plat::TransformCoord(world, view_ * projection_);
        return {static_cast<int>((clip.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - clip.y * 0.5f) * kHeight)};
    }
    graphics_testing::Rgba PixelAt(const plat::Vec3& world) const {
        const plat::Point p = ScreenOf(world);
        return Pixel(p.x, p.y);
    }
    static int Brightness(const graphics_testing::Rgba& c) { return c.r + c.g + c.b; }

    static inline plat::Window* window_ = nullptr;
    std::vector<std::uint8_t> frame_;
    std::filesystem::path folder_;
    plat::Vec3 eye_{0, 40, 0};
    plat::Matrix view_;
    plat::Matrix projection_;
};

}  // namespace toon_testing
