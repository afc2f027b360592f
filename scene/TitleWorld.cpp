// The title world.
#include "scene/TitleWorld.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/music/SoundRegistry.h"
#include "engine/shading/ToonShader.h"
#include "engine/sound/SoundManager.h"
#include "scene/ResourceLists.h"
#include "scene/WorldDrawing.h"

TitleWorld& TitleWorld::GetInstance() {
    static TitleWorld instance;
    return instance;
}

TitleWorld::TitleWorld() { Release(); }

TitleWorld::~TitleWorld() { Release(); }

void TitleWorld::Load() {
    Release();
    // The title side lights the device directly; the game's light record is not used here.
    GraphicsManager::GetInstance().SetDirectionalLight({-1.0f, -0.6f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
                                                       {0.8f, 0.8f, 0.8f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.4f});
    LoadResources();
    ToonShader::GetInstance().Init();
    // SEAM(camera): CameraManager::GetInstance().CreateCamera(); CameraManager::GetInstance().ChangeAction(0);
    // SEAM(map): MapHolder::GetInstance().CreateMap("title");  (its loader makes and places the player)
    // SEAM(player): the player becomes the target of the camera's behaviour and of the camera manager.
    SoundRegistry::GetInstance().Load("Title");
    SoundRegistry::GetInstance().Play("titlebgm");
}

void TitleWorld::Release() {
    // SEAM(player): PlayerManager::GetInstance().Reset();
    ReleaseCachedResources();
    ToonShader::GetInstance().Release();
    SoundRegistry::GetInstance().Clear();
}

void TitleWorld::LoadResources() {
    PreloadMeshList("data/txt/TitleMeshDataPath.txt");
    PreloadSoundList("data/txt/TitleSoundDataPath.txt");
}

void TitleWorld::Update() {
    QuadBatch::GetInstance().Clear();
    ToonShader::GetInstance().ClearPointLights();
    // SEAM(map): MapHolder::GetInstance().GetMap()->Update();  (the title map)
    // SEAM(player): PlayerManager::GetInstance().Update();
    // SEAM(camera): the behaviour's Update on the camera, then forward = Normalize(lookAt - eye).
    ToonShader::GetInstance().SetPointLights();
    // SEAM(camera): listener position = camera eye + (0, 0, 50), orientation = forward with up (0, 1, 0), deferred.
    SoundManager::GetInstance().GetListener().CommitDeferredSettings();
}

void TitleWorld::Draw() {
    // SEAM(camera): CameraManager::GetInstance().GetCamera()->SetTransform();
    const WorldView view = ReadWorldView();
    SetToonFrameParameters(view);
    // The map and its objects cast no shadows on the title: only the player and its cartridges do.
    // SEAM(player): ShadowMap Begin(player "body" - light dir * 10); player DrawShadow; cartridges DrawShadow; End.
    SetToonShadowParameters();
    // SEAM(map): MapHolder::GetInstance().GetMap()->Draw();
    // SEAM(player): PlayerManager::GetInstance().Draw();
}
