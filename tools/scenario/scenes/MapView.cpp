/*
 * Shows one map for the test scenes, from loading to release. LoadMapView empties the cache,
 * preloads the world's lists, sets up light, shader and camera, and has MapHolder create the map.
 * After that, each frame runs UpdateMapView, which collects the frame's point lights around the
 * map's update, and then DrawMapView, which renders the shadow map and feeds it to the main pass.
 * Nothing is kept here between calls: the map, camera, light and shader live in the singletons, so
 * ReleaseMapView has to run before another user of them starts fresh.
 */
#include "MapView.h"

#include "ToonStage.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/DrawPath.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "scene/ResourceLists.h"
#include "platform/log/Log.h"

#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace scenario {

namespace {

// The light eye of the shadow pass stands this far back along the light from the camera eye.
constexpr float kShadowEyeDistance = 30.0f;

// The resource lists of the world the map belongs to, as the world's load reads them.
void PreloadLists(const std::string& world) {
    PreloadMeshList("data/txt/" + world + "MeshDataPath.txt");
    PreloadTextureList("data/txt/" + world + "TexDataPath.txt");
    PreloadSoundList("data/txt/" + world + "SoundDataPath.txt");
}

}  // namespace

MapOverview OverviewOf(const std::string& name) {
    static const std::map<std::string, MapOverview> overviews{
        {"title", {{0.0f, 6.0f, -30.0f}, {0.0f, 3.0f, 0.0f}}},
        {"stage01", {{40.0f, 22.0f, -15.0f}, {0.0f, 3.0f, 40.0f}}},
        {"stage02", {{215.0f, 14.0f, -135.0f}, {250.0f, 2.0f, -100.0f}}},
        {"stage03", {{-5835.0f, 10.0f, -1195.0f}, {-5780.0f, 3.0f, -1115.0f}}},
    };
    const auto found = overviews.find(name);
    // An unlisted name still gets a camera, 30 up and 60 back, so a new map can be loaded before
    // it has an entry above.
    return found != overviews.end() ? found->second : MapOverview{{0.0f, 30.0f, -60.0f}, {}};
}

bool LoadMapView(const std::string& name, double* createMapSeconds) {
    ResourceManager::GetInstance().Clear();
    MapHolder::GetInstance().ReleaseMap();
    PreloadLists(name == "title" ? "Title" : "Game");
    SetUpPlayLightAndShader();
    CameraManager& cameras = CameraManager::GetInstance();
    cameras.CreateCamera();
    const MapOverview overview = OverviewOf(name);
    cameras.GetCamera()->SetEye(overview.eye);
    cameras.GetCamera()->SetLookAt(overview.lookAt);
    const auto start = std::chrono::steady_clock::now();
    MapHolder::GetInstance().CreateMap(name);
    // The clock starts right before CreateMap, so preloading, light and camera set-up stay out of
    // the figure.
    if (createMapSeconds) {
        *createMapSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return MapHolder::GetInstance().GetMap() != nullptr;
}

void ReleaseMapView() {
    // The player the map's loader made goes first, as a world's release lets it go.
    PlayerManager::GetInstance().Reset();
    MapHolder::GetInstance().ReleaseMap();
    QuadBatch::GetInstance().Clear();
    ToonShader::GetInstance().Release();
    ResourceManager::GetInstance().Clear();
}

// Point lights are cleared before the map updates and handed over after `afterMap`, so lights
// added by either count in this frame and do not pile up over frames. `afterMap` runs even when
// there is no map.
void UpdateMapView(const std::function<void()>& afterMap) {
    QuadBatch::GetInstance().Clear();
    Light::GetInstance().Apply();
    ToonShader& toon = ToonShader::GetInstance();
    toon.ClearPointLights();
    if (MapBase* map = MapHolder::GetInstance().GetMap()) map->Update();
    if (afterMap) afterMap();
    toon.SetPointLights();
}

void DrawMapView(const std::function<void()>& shadowExtras, const std::function<void()>& mainExtras) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    MapBase* map = MapHolder::GetInstance().GetMap();
    if (!device || !camera || !map) return;
    // Has to come before the two reads below, which take the view and projection back from the
    // device.
    camera->SetTransform();
    const plat::Matrix view = device->GetTransform(plat::TransformKind::View);
    const plat::Matrix projection = device->GetTransform(plat::TransformKind::Projection);
    SetToonFrameParameters(*device, view, projection, camera->GetEye());

    plat::Light light;
    device->GetLight(0, &light);
    ShadowMap& shadow = ShadowMap::GetInstance();
    // With the title eye (0, 6, -30) and a light pointing straight down, (0, -1, 0), the shadow
    // eye is (0, 36, -30).
    shadow.Begin(camera->GetEye() - light.direction * kShadowEyeDistance);
    map->DrawShadow();
    if (shadowExtras) shadowExtras();
    shadow.End();
    ToonShader& toon = ToonShader::GetInstance();
    // The main pass looks up shadows with these two, so they are set once the shadow pass has
    // ended and before the map is drawn.
    toon.SetMatrix("mLightVP", shadow.lightViewProjection);
    toon.SetTexture("ShadowTex", shadow.shadowTexture.texture.get());

    // Lives until the function returns, so it spans the main pass but not the shadow pass.
    const MainPassScope counted;
    map->DrawMainPass(mainExtras, DrawPath::Current().order);
}

}  // namespace scenario
