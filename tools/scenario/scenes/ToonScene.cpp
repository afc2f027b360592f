// Test scene "toon": the game's own jeep (body, four tyres, turret and gun, textured) and a drum on the title
// ground under the sky, drawn as a world draws them: the light applied, the shadow pass from 30 units back
// along the light, then the main pass through the toon shader with two point lights (one by the jeep's
// muzzle, one on the ground before it), all through the post pass. `shot` shows it.
// The dump section "toonScene" reads the presented picture: the ground in the jeep's shadow against sunlit
// ground ("shadowContrast", brightness 0..765), the brightness the point light adds to the ground under it
// ("pointLightGain"), and the active point lights of the frame.
#include "ScenarioRegistry.h"
#include "ToonStage.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/Light.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ToonShader.h"
#include "platform/math/Matrix.h"

#include <algorithm>
#include <vector>

namespace scenario {

namespace {

// Where the jeep stands and how it is put together, as the jeep data file gives it.
const plat::Vec3 kBody{0.0f, 0.93f, 0.0f};
const plat::Vec3 kTyres[4] = {{-0.9f, -0.6f, 1.35f}, {0.9f, -0.6f, 1.35f}, {-0.9f, -0.6f, -1.0f}, {0.9f, -0.6f, -1.0f}};
const plat::Vec3 kTurret{0.0f, 0.5f, -0.4f};
const plat::Vec3 kGun{0.0f, 0.5f, 0.2f};
const plat::Vec3 kDrum{4.0f, 0.0f, 3.0f};

const plat::Vec3 kEye{-7.0f, 4.5f, -9.0f};
const plat::Vec3 kLookAt{0.0f, 0.8f, 0.5f};
// On the ground: in the jeep's shadow (the light comes from +x, so the shadow lies toward -x), in the sun
// close by, and far enough from both point lights to be out of their reach (15 units).
const plat::Vec3 kShadowed{-1.9f, 0.0f, 0.2f};
const plat::Vec3 kSunlit{-1.5f, 0.0f, -4.5f};
const plat::Vec3 kFar{8.0f, 0.0f, 12.0f};
const plat::Vec3 kMuzzleLight{0.0f, 2.2f, 2.4f};
const plat::Vec3 kGroundLight{3.5f, 0.6f, -3.5f};

class ToonScene : public Child {
public:
    ToonScene() {
        ResourceManager& cache = ResourceManager::GetInstance();
        SetUpPlayLightAndShader();
        stage_.ground = cache.GetMesh("data/map/terrain/title.x");
        stage_.sky = cache.GetMesh("data/map/sky.x");
        stage_.skyWorld = plat::MatrixTranslation(kLookAt);
        stage_.eye = kEye;
        stage_.lookAt = kLookAt;
        const plat::Matrix body = plat::MatrixTranslation(kBody);
        const plat::Matrix turret = plat::MatrixTranslation(kTurret) * body;
        // The turret turned a little toward the camera, so that the gun shows.
        const plat::Matrix aimed = plat::MatrixRotationY(-0.5f) * turret;
        stage_.parts.push_back({cache.GetMesh("data/chara/jeep/body.x"), body, 0.15f});
        for (const plat::Vec3& tyre : kTyres) {
            const plat::Matrix world = plat::MatrixTranslation(tyre) * body;
            stage_.parts.push_back({cache.GetMesh("data/chara/jeep/tire.x"), world, 0.0f});
        }
        stage_.parts.push_back({cache.GetMesh("data/chara/jeep/turret.x"), aimed, 0.15f});
        const plat::Matrix gun = plat::MatrixTranslation(kGun) * aimed;
        stage_.parts.push_back({cache.GetMesh("data/chara/jeep/gun.x"), gun, 0.15f});
        stage_.parts.push_back({cache.GetMesh("data/map/object/drum.x"), plat::MatrixTranslation(kDrum), 0.0f});
    }
    ~ToonScene() override {
        ToonShader::GetInstance().Release();
        ResourceManager::GetInstance().Clear();
    }

    SceneBase* Update(Child**) override {
        ToonShader& toon = ToonShader::GetInstance();
        toon.ClearPointLights();
        toon.AddPointLight(kMuzzleLight);
        toon.AddPointLight(kGroundLight);
        Light::GetInstance().Apply();
        toon.SetPointLights();
        return this;
    }

    void Draw() override { stage_.Draw(); }
    void Finalize() override {}

private:
    ToonStage stage_;
};

const RegisterTestScene toonScene("toon", [] { return new ToonScene(); });

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The presented pixel where a world point appears, averaged over a 5x5 block against texture grain.
Rgb PixelAt(const std::vector<std::uint8_t>& frame, int width, int height, const plat::Vec3& world) {
    const plat::Matrix view = plat::MatrixLookAtLH(kEye, kLookAt, {0.0f, 1.0f, 0.0f});
    const plat::Matrix projection = plat::MatrixPerspectiveFovLH(1.0472f, 1280.0f / 720.0f, 1.0f, 1600.0f);
    const plat::Vec3 clip = plat::TransformCoord(world, view * projection);
    // Kept inside the picture, whatever the camera shows.
    const int cx = std::clamp(static_cast<int>((clip.x * 0.5f + 0.5f) * static_cast<float>(width)), 2, width - 3);
    const int cy = std::clamp(static_cast<int>((0.5f - clip.y * 0.5f) * static_cast<float>(height)), 2, height - 3);
    Rgb sum;
    for (int y = cy - 2; y <= cy + 2; ++y) {
        for (int x = cx - 2; x <= cx + 2; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            sum.r += frame[i];
            sum.g += frame[i + 1];
            sum.b += frame[i + 2];
        }
    }
    return {sum.r / 25, sum.g / 25, sum.b / 25};
}

const RegisterDumpSection toonSection("toonScene", [](JsonWriter& json) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device || !dynamic_cast<const ToonScene*>(CurrentTopLevelScene())) {
        json.Null();
        return;
    }
    const std::vector<std::uint8_t> frame = device->ReadBackBufferRgba();
    const int width = static_cast<int>(device->BackBufferWidth());
    const int height = static_cast<int>(device->BackBufferHeight());
    if (frame.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 || width < 5 ||
        height < 5) {
        json.Null();
        return;
    }
    const Rgb shadowed = PixelAt(frame, width, height, kShadowed);
    const Rgb sunlit = PixelAt(frame, width, height, kSunlit);
    const Rgb warmed = PixelAt(frame, width, height, {kGroundLight.x, 0.0f, kGroundLight.z});
    const Rgb far = PixelAt(frame, width, height, kFar);
    int active = 0;
    for (const POINT_LIGHT& light : ToonShader::GetInstance().pointLights) {
        active += light.flag == 1.0f ? 1 : 0;
    }
    json.BeginObject();
    json.Key("effect").Value(ToonShader::GetInstance().effect != nullptr);
    json.Key("shadowContrast").Value((sunlit.r + sunlit.g + sunlit.b) - (shadowed.r + shadowed.g + shadowed.b));
    json.Key("pointLightGain").Value((warmed.r + warmed.g + warmed.b) - (far.r + far.g + far.b));
    json.Key("pointLights").Value(active);
    json.EndObject();
});

}  // namespace

}  // namespace scenario
