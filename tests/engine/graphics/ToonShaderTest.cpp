#include "tests/engine/graphics/ToonSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace toon_testing {
namespace {

TEST_F(ToonSceneTest, EffectAcceptsEveryParameterOfTheGame) {
    ToonShader& toon = ToonShader::GetInstance();
    ASSERT_NE(toon.effect, nullptr) << "data/Shader/TestShader02.fx must compile";
    EXPECT_TRUE(toon.effect->HasTechnique("Tech"));
    for (const char* name : {"mW",
                             "mV",
                             "mP",
                             "mLightVP",
                             "CamPos",
                             "LightDir",
                             "LightColor",
                             "LightAmbient",
                             "LightSpecular",
                             "mLightVP",
                             "ShadowTex",
                             "PointLightPos",
                             "PointLightFlg",
                             "MateDiffuse",
                             "MateSpecular",
                             "MateSpePower",
                             "MateDiffuseTex",
                             "ToonTex",
                             "CubeTex",
                             "RefPower",
                             "OverHeatCol",
                             "TexUV_Y",
                             "GrayFlg"}) {
        EXPECT_TRUE(toon.effect->HasParameter(name)) << name;
    }
    EXPECT_TRUE(toon.SetFloat("RefPower", 0.15f));
    EXPECT_TRUE(toon.SetBool("GrayFlg", true));
    EXPECT_EQ(toon.effect->GetFloat("RefPower"), 0.15f);
    ASSERT_NE(ShadowMap::GetInstance().effect, nullptr) << "data/Shader/ShadowMap.fx must compile";
    for (const char* name : {"mLV", "mLP", "mW", "MeshTex"}) {
        EXPECT_TRUE(ShadowMap::GetInstance().effect->HasParameter(name)) << name;
    }
}

TEST_F(ToonSceneTest, BlankTextureIsOneOpaqueWhiteTexel) {
    const Texture& blank = ToonShader::GetInstance().blankTexture;
    ASSERT_NE(blank.texture, nullptr);
    EXPECT_EQ(blank.imageInfo.width, 1u);
    EXPECT_EQ(blank.imageInfo.format, plat::Format::A8R8G8B8);
    // Drawn untextured, a white material shows the light alone: grey-white, not black.
    Mesh* plane = LoadModel("plane.x", Plane(20, 0));
    SetFrame(kSlantedLight);
    Render({}, {plane}, kSlantedLight);
    const graphics_testing::Rgba centre = PixelAt({0, 0, 0});
    EXPECT_GT(Brightness(centre), 3 * 200) << centre;
}

TEST_F(ToonSceneTest, ABoxShadowsThePlaneBelowIt) {
    Mesh* plane = LoadModel("plane.x", Plane(20, 0));
    Mesh* box = LoadModel("box.x", Box({-2, 4, -2}, {2, 6, 2}));
    // The light falls slightly slanted, so the shadow lies beside the box's own silhouette: +x of it.
    const plat::Vec3 light = kSlantedLight;
    SetFrame(light);
    const std::shared_ptr<plat::Surface> target = device().GetRenderTarget(0);
    const std::shared_ptr<plat::Surface> depth = device().GetDepthStencilSurface();
    Render({plane, box}, {plane, box}, light);
    // The shadow pass gives the frame its own targets back.
    EXPECT_EQ(device().GetRenderTarget(0), target);
    EXPECT_EQ(device().GetDepthStencilSurface(), depth);
    // The box (x -2..2, y 4..6) throws its shadow 4 to 6 units along +x onto the plane: x 2..8.
    const int inShadow = Brightness(PixelAt({6.0f, 0, 0}));
    const int lit = Brightness(PixelAt({-10.0f, 0, 0}));
    const int litOtherSide = Brightness(PixelAt({6.0f, 0, 10.0f}));
    EXPECT_LT(inShadow + 60, lit) << inShadow << " vs " << lit;
    EXPECT_LT(inShadow + 60, litOtherSide) << inShadow << " vs " << litOtherSide;
    // Without the box among the casters the same spot is as bright as the rest of the plane.
    Render({plane}, {plane, box}, light);
    EXPECT_NEAR(Brightness(PixelAt({6.0f, 0, 0})), lit, 6);
}

TEST_F(ToonSceneTest, AShadowEdgeRisesSmoothlyIntoTheLight) {
    // Seen from close above an edge of the box's shadow (x 2..8, z -2..2), the filter's blend spans some dozen
    // pixels: from the shadow out into the light the brightness climbs without a step back, through values
    // between the two. Across the far edge (x = 8) and across the side (z = 2), which the filter meets along
    // the shadow map's other axis.
    Mesh* plane = LoadModel("plane.x", Plane(20, 0));
    Mesh* box = LoadModel("box.x", Box({-2, 4, -2}, {2, 6, 2}));
    const struct {
        plat::Vec3 eye, from, to;
    } edges[] = {
        {{8, 6, 0}, {6, 0, 0}, {10, 0, 0}},
        {{5, 6, 2}, {5, 0, 0.5f}, {5, 0, 3.5f}},
    };
    for (const auto& edge : edges) {
        eye_ = edge.eye;
        SetFrame(kSlantedLight);
        Render({plane, box}, {plane}, kSlantedLight);
        const plat::Point from = ScreenOf(edge.from), to = ScreenOf(edge.to);
        const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        ASSERT_GT(steps, 100);
        auto brightnessAt = [&](int i) {
            return Brightness(Pixel(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
        };
        const int dark = brightnessAt(0), light = brightnessAt(steps);
        ASSERT_LT(dark + 60, light) << "edge " << &edge - edges;
        int between = 0;
        for (int i = 1; i <= steps; ++i) {
            EXPECT_GE(brightnessAt(i) + 3, brightnessAt(i - 1)) << "edge " << &edge - edges << ", step " << i;
            if (brightnessAt(i) > dark + 10 && brightnessAt(i) < light - 10) ++between;
        }
        EXPECT_GE(between, 6) << "edge " << &edge - edges;
    }
}

TEST_F(ToonSceneTest, CastersOutsideTheLightsBoxCastNoShadow) {
    // The light's box is 100 units wide around the eye 30 units up-light of the origin: a box 60 units to its
    // side (along z, square to the light) is outside it, and the ground where its shadow would fall stays as
    // bright as the ground beside it.
    Mesh* plane = LoadModel("plane.x", Plane(90, 0));
    Mesh* box = LoadModel("box.x", Box({-2, 4, 58}, {2, 6, 62}));
    eye_ = {0, 40, 60};
    SetFrame(kSlantedLight);
    Render({plane, box}, {plane}, kSlantedLight);
    EXPECT_NEAR(Brightness(PixelAt({6.0f, 0, 60.0f})), Brightness(PixelAt({6.0f, 0, 72.0f})), 6);
    // The same box by the origin does cast one (the control for the check above).
    Mesh* nearBox = LoadModel("near.x", Box({-2, 4, -2}, {2, 6, 2}));
    eye_ = {0, 40, 0};
    SetFrame(kSlantedLight);
    Render({plane, nearBox}, {plane}, kSlantedLight);
    EXPECT_LT(Brightness(PixelAt({6.0f, 0, 0})) + 60, Brightness(PixelAt({6.0f, 0, 15.0f})));
}

TEST_F(ToonSceneTest, AKillFlashRaisesTheAmbientLightOfTheDevice) {
    Light& light = Light::GetInstance();
    light.direction = kSlantedLight;
    light.ambient = {0.8f, 0.7f, 0.6f, 0.5f};
    light.brightnessOffset = 0.2f;
    light.Apply();
    plat::Light deviceLight;
    ASSERT_TRUE(device().GetLight(0, &deviceLight));
    EXPECT_FLOAT_EQ(deviceLight.ambient.r, 1.0f);
    EXPECT_FLOAT_EQ(deviceLight.ambient.g, 0.9f);
    EXPECT_FLOAT_EQ(deviceLight.ambient.b, 0.8f);
    EXPECT_FLOAT_EQ(deviceLight.ambient.a, 0.5f);
    light.brightnessOffset = 0.0f;
    light.Apply();
    ASSERT_TRUE(device().GetLight(0, &deviceLight));
    EXPECT_FLOAT_EQ(deviceLight.ambient.r, 0.8f);
}

TEST_F(ToonSceneTest, ElevenPointLightsKeepTheFirstTen) {
    ToonShader& toon = ToonShader::GetInstance();
    toon.ClearPointLights();
    for (int i = 0; i < 11; ++i) {
        toon.AddPointLight({static_cast<float>(i), 1, 2});
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(toon.pointLights[i].flag, 1.0f) << i;
        EXPECT_EQ(toon.pointLights[i].position.x, static_cast<float>(i)) << i;
    }
    toon.SetPointLights();
    const std::vector<float> positions = toon.effect->GetValue("PointLightPos");
    ASSERT_EQ(positions.size(), 30u);
    EXPECT_EQ(positions[27], 9.0f);
    EXPECT_EQ(toon.effect->GetValue("PointLightFlg"), std::vector<float>(10, 1.0f));
    // A frame with no lights uploads ten free slots.
    toon.ClearPointLights();
    toon.SetPointLights();
    EXPECT_EQ(toon.effect->GetValue("PointLightFlg"), std::vector<float>(10, 0.0f));
}

TEST_F(ToonSceneTest, PointLightsWarmTheGroundAroundThem) {
    // Mid-grey ground leaves room above it for the light to show.
    Mesh* plane = DrawColouredPlane({0.4f, 0.4f, 0.4f, 1.0f});
    const graphics_testing::Rgba before = PixelAt({5, 0, 0});
    ToonShader::GetInstance().AddPointLight({5, 1, 0});
    ToonShader::GetInstance().SetPointLights();
    Render({}, {plane}, kSlantedLight);
    const graphics_testing::Rgba near = PixelAt({5, 0, 0});
    const graphics_testing::Rgba far = PixelAt({-15, 0, 0});
    EXPECT_GT(near.r, before.r - 1);
    EXPECT_GT(near.r - near.b, before.r - before.b + 20) << near << " vs " << before;  // warm, not white
    EXPECT_NEAR(Brightness(far), Brightness(before), 6);                               // 20 units away
}

TEST_F(ToonSceneTest, APointLightInAnySlotWarmsTheGroundAlone) {
    Mesh* plane = DrawColouredPlane({0.4f, 0.4f, 0.4f, 1.0f});
    const graphics_testing::Rgba before = PixelAt({5, 0, 0});
    ToonShader& toon = ToonShader::GetInstance();
    for (const std::size_t slot : {std::size_t{0}, std::size_t{3}, std::size_t{9}}) {
        toon.ClearPointLights();
        toon.SetPointLights();
        const float position[3] = {5, 1, 0};
        const float on = 1.0f;
        toon.effect->SetValueElement("PointLightPos", slot, position, sizeof position);
        toon.effect->SetValueElement("PointLightFlg", slot, &on, sizeof on);
        Render({}, {plane}, kSlantedLight);
        const graphics_testing::Rgba near = PixelAt({5, 0, 0});
        EXPECT_GT(near.r - near.b, before.r - before.b + 20) << "slot " << slot << ": " << near;
    }
    toon.ClearPointLights();
    toon.SetPointLights();
    Render({}, {plane}, kSlantedLight);
    EXPECT_TRUE(graphics_testing::Near(PixelAt({5, 0, 0}), before)) << PixelAt({5, 0, 0}) << " vs " << before;
}

TEST_F(ToonSceneTest, GreyModeDrainsTheColour) {
    Mesh* plane = DrawColouredPlane({1.0f, 0.1f, 0.1f, 1.0f});
    const graphics_testing::Rgba coloured = PixelAt({0, 0, 0});
    ToonShader::GetInstance().SetBool("GrayFlg", true);
    Render({}, {plane}, kSlantedLight);
    const graphics_testing::Rgba grey = PixelAt({0, 0, 0});
    EXPECT_GT(coloured.r, coloured.g + 100) << coloured;
    EXPECT_NEAR(grey.r, grey.g, 2) << grey;
    EXPECT_NEAR(grey.g, grey.b, 2) << grey;
}

TEST_F(ToonSceneTest, AnEffectWithoutTheTechniqueDrawsNothing) {
    ToonShader& toon = ToonShader::GetInstance();
    Mesh* plane = LoadModel("plane.x", Plane(20, 0));
    std::string errors;
    toon.effect = plat::Effect::CreateFromSource(device(),
                                                 // Drawn, the plane would fill the screen white.
                                                 "@vertex V\nvoid main() {\n"
                                                 "    gl_Position = vec4(inPosition.xz / 20.0, 0.5, 1.0);\n}\n"
                                                 "@fragment F\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n"
                                                 "@technique Other\n@pass P vertex=V fragment=F\n",
                                                 "other.fx", &errors);
    ASSERT_NE(toon.effect, nullptr) << errors;
    SetFrame(kSlantedLight);
    Render({}, {plane}, kSlantedLight);
    EXPECT_TRUE(IsBackground(kWidth / 2, kHeight / 2)) << Pixel(kWidth / 2, kHeight / 2);
}

TEST_F(ToonSceneTest, AMissingEffectSkipsDrawsAndParameters) {
    ToonShader& toon = ToonShader::GetInstance();
    Mesh* plane = LoadModel("plane.x", Plane(20, 0));
    toon.Release();
    EXPECT_FALSE(toon.SetMatrix("mW", plat::MatrixIdentity()));
    toon.SetPointLights();
    SetFrame(kSlantedLight);
    Render({}, {plane}, kSlantedLight);
    EXPECT_TRUE(IsBackground(kWidth / 2, kHeight / 2));
}

}  // namespace
}  // namespace toon_testing
