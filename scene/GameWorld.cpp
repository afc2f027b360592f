// The game world.
#include "scene/GameWorld.h"

#include <algorithm>

#include "engine/graphics/Light.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/music/SoundRegistry.h"
#include "engine/shading/ToonShader.h"
#include "engine/sound/SoundManager.h"
#include "scene/ResourceLists.h"
#include "scene/WorldDrawing.h"

namespace {

// After a kill the ambient light returns to normal in 100 frames.
constexpr float kBrightnessDecay = 0.002f;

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
    // SEAM(camera): CameraManager::GetInstance().CreateCamera(); CameraManager::GetInstance().ChangeAction(1);
    // SEAM(player): PlayerManager::GetInstance().Reset(); and its death countdown = 0.
    // SEAM(combat): EnemyManager::GetInstance().Clear(); and its kill count = 0.
    // SEAM(map): MapHolder::GetInstance().CreateMap(GameInfo::GetInstance().stageKey);  (places player, enemies)
    // SEAM(player): the player becomes the target of the camera's behaviour and of the camera manager.
    // SEAM(player): PlayerManager's player->StartGame();
    // SEAM(combat): GameInfo::GetInstance().missionFailed = 0; GameInfo::GetInstance().missionComplete = 0;
    // SEAM(combat): GameInfo::LoadMissionText();
    SoundRegistry::GetInstance().Load("Game");
    SoundRegistry::GetInstance().Play("gamebgm");
}

void GameWorld::Release() {
    // SEAM(player): PlayerManager::GetInstance().Reset();
    // SEAM(combat): EnemyManager::GetInstance().Clear();
    // SEAM(map): MapHolder::GetInstance().ReleaseMap();
    ReleaseCachedResources();
    EmptyQuadLists();
    ToonShader::GetInstance().Release();
    SoundRegistry::GetInstance().Clear();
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
    // SEAM(map): MapHolder::GetInstance().GetMap()->Update();
    // SEAM(player): PlayerManager::GetInstance().Update();
    // SEAM(combat): EnemyManager::GetInstance().Update();
    // SEAM(camera): the behaviour's Update on the camera, then forward = Normalize(lookAt - eye).
    ToonShader::GetInstance().SetPointLights();
    // SEAM(combat): the enemies spawned this frame move to the end of the live list, in order.
    // SEAM(camera): listener position = camera eye, orientation = camera forward and up, deferred (committed below).
    SoundManager::GetInstance().GetListener().CommitDeferredSettings();
}

void GameWorld::Draw() {
    // SEAM(camera): CameraManager::GetInstance().GetCamera()->SetTransform();
    const WorldView view = ReadWorldView();
    SetToonFrameParameters(view);
    // SEAM(camera): shadow pass: ShadowMap Begin(camera eye - light direction * 30), then the casters below, End.
    // SEAM(map): into the shadow map: the map's DrawShadow (ground, then every map object).
    // SEAM(player): into the shadow map: the player's DrawShadow and its bullet pool's DrawShadow (cartridges).
    // SEAM(combat): into the shadow map: every live enemy's DrawShadow, in list order.
    SetToonShadowParameters();
    // SEAM(map): MapHolder::GetInstance().GetMap()->Draw();
    // SEAM(player): PlayerManager::GetInstance().Draw();
    // SEAM(combat): every live enemy: Draw, DrawBroken, its bullet pool's Draw, a wreck's DrawSplinters.
}
