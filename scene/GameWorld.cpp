// The game world.
#include "scene/GameWorld.h"

#include <algorithm>

#include "combat/enemies/EnemyManager.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/DrawPath.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/music/SoundRegistry.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "scene/ResourceLists.h"
#include "scene/WorldSteps.h"
#include "platform/os/MemoryUse.h"

namespace {

// After a kill the ambient light returns to normal in 100 frames.
constexpr float kBrightnessDecay = 0.002f;
// The shadow map's light looks from this far back along the light, from the camera's eye.
constexpr float kShadowEyeDistance = 30.0f;

void SetMissionLight() {
    Light& light = Light::GetInstance();
    light.direction = {-1.0f, -0.6f, 0.0f};
    light.diffuse = {1.0f, 1.0f, 0.9f, 1.0f};
    light.ambient = {0.8f, 0.8f, 0.8f, 1.0f};
    light.specular = {1.0f, 1.0f, 1.0f, 1.0f};
}

// The loading thread's release runs while the main thread draws the quad lists every frame; they are empty
// then (the main thread's release emptied them and nothing queues quads during a load), so an empty batch is
// left alone rather than written to from the other thread.
void EmptyQuadLists() {
    QuadBatch& quads = QuadBatch::GetInstance();
    if (!quads.AlphaList().empty() || !quads.AdditiveList().empty()) quads.Clear();
}

MapBase* CurrentStageMap() { return MapHolder::GetInstance().GetMap(); }

void DrawShadowPass(const Camera& camera, const WorldView& view) {
    ShadowMap& shadow = ShadowMap::GetInstance();
    shadow.Begin(camera.GetEye() - view.light.direction * kShadowEyeDistance);
    if (MapBase* map = CurrentStageMap()) map->DrawShadow();
    PlayerManager::GetInstance().DrawShadow();
    EnemyManager::GetInstance().DrawShadows();
    shadow.End();
}

}  // namespace

GameWorld& GameWorld::GetInstance() {
    static GameWorld instance;
    return instance;
}

GameWorld::GameWorld() { Release(); }

GameWorld::~GameWorld() { Release(); }

void GameWorld::Load() {
    Release();
    LoadResources();
    SetMissionLight();
    ToonShader::GetInstance().Init();
    CameraManager& cameras = CameraManager::GetInstance();
    cameras.CreateCamera();
    cameras.ChangeAction(1);
    PlayerManager& players = PlayerManager::GetInstance();
    players.Reset();
    players.SetDeathCounter(0);
    EnemyManager& enemies = EnemyManager::GetInstance();
    enemies.Clear();
    enemies.SetKillCount(0);
    GameInfo& info = GameInfo::GetInstance();
    // The stage's loader makes and places the player and releases the first enemies.
    MapHolder::GetInstance().CreateMap(info.stageKey);
    if (Player* player = players.GetPlayer()) {
        cameras.SetTarget(player);
        player->StartGame();
    }
    info.missionFailed = 0;
    info.missionComplete = 0;
    info.LoadMissionText();
    SoundRegistry::GetInstance().Load("Game");
    SoundRegistry::GetInstance().Play("gamebgm");
}

void GameWorld::Release() {
    // Nothing may follow the player or the enemies that go with this release.
    CameraManager::GetInstance().ClearTarget();
    PlayerManager::GetInstance().Reset();
    EnemyManager::GetInstance().Clear();
    MapHolder::GetInstance().ReleaseMap();
    ResourceManager::GetInstance().Clear();
    EmptyQuadLists();
    ToonShader::GetInstance().Release();
    SoundRegistry::GetInstance().Clear();
    plat::ReturnFreedMemory();
}

void GameWorld::LoadResources() {
    PreloadMeshList("data/txt/GameMeshDataPath.txt");
    PreloadTextureList("data/txt/GameTexDataPath.txt");
    PreloadSoundList("data/txt/GameSoundDataPath.txt");
}

void GameWorld::Update() {
    QuadBatch::GetInstance().Clear();
    Light& light = Light::GetInstance();
    light.brightnessOffset = std::max(light.brightnessOffset - kBrightnessDecay, 0.0f);
    light.Apply();
    ToonShader::GetInstance().ClearPointLights();
    if (MapBase* map = CurrentStageMap()) map->Update();
    PlayerManager::GetInstance().Update();
    EnemyManager::GetInstance().Update();
    Camera* camera = CurrentCamera();
    if (camera) UpdateCameraBehaviour(*camera);
    ToonShader::GetInstance().SetPointLights();
    // Enemies made during this update join the live list only now, so that none is updated twice or skipped.
    EnemyManager::GetInstance().MoveSpawnedToLive();
    if (camera) PlaceListener(camera->GetEye(), camera->GetForward(), camera->GetUp());
}

void GameWorld::Draw() {
    Camera* camera = CurrentCamera();
    if (camera) camera->SetTransform();
    const WorldView view = ReadWorldView();
    SetToonFrameParameters(view);
    if (camera) DrawShadowPass(*camera, view);
    SetToonShadowParameters();
    const MainPassScope counted;
    const auto vehicles = [] {
        PlayerManager::GetInstance().Draw();
        EnemyManager::GetInstance().Draw();
    };
    if (MapBase* map = CurrentStageMap()) {
        map->DrawMainPass(vehicles, DrawPath::Current().order);
    } else {
        vehicles();
    }
}
