// The title world.
#include "scene/TitleWorld.h"

#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/DrawPath.h"
#include "engine/graphics/GraphicsManager.h"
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

// The title camera's listener hears from a point 50 units beyond the eye along the world's z axis.
constexpr plat::Vec3 kListenerOffset{0.0f, 0.0f, 50.0f};
constexpr plat::Vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// The shadow eye stands 10 units back along the light from the player's body.
constexpr float kShadowEyeDistance = 10.0f;

void DrawPlayerShadow() {
    PlayerManager& players = PlayerManager::GetInstance();
    Player* player = players.GetPlayer();
    if (!player) return;
    const plat::Matrix* body = player->GetMatrix("body");
    if (!body) return;
    ShadowMap& shadow = ShadowMap::GetInstance();
    shadow.Begin(body->Translation() - ReadWorldView().light.direction * kShadowEyeDistance);
    players.DrawShadow();
    shadow.End();
}

}  // namespace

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
    CameraManager& cameras = CameraManager::GetInstance();
    cameras.CreateCamera();
    cameras.ChangeAction(0);
    // The title map's loader makes and places the player.
    MapHolder::GetInstance().CreateMap("title");
    if (Player* player = PlayerManager::GetInstance().GetPlayer()) cameras.SetTarget(player);
    SoundRegistry::GetInstance().Load("Title");
    SoundRegistry::GetInstance().Play("titlebgm");
}

void TitleWorld::Release() {
    // Nothing may follow the player that goes with this release.
    CameraManager::GetInstance().ClearTarget();
    PlayerManager::GetInstance().Reset();
    ResourceManager::GetInstance().Clear();
    ToonShader::GetInstance().Release();
    SoundRegistry::GetInstance().Clear();
    plat::ReturnFreedMemory();
}

void TitleWorld::LoadResources() {
    PreloadMeshList("data/txt/TitleMeshDataPath.txt");
    PreloadSoundList("data/txt/TitleSoundDataPath.txt");
}

void TitleWorld::Update() {
    QuadBatch::GetInstance().Clear();
    ToonShader::GetInstance().ClearPointLights();
    if (MapBase* map = MapHolder::GetInstance().GetMap()) map->Update();
    PlayerManager::GetInstance().Update();
    Camera* camera = CurrentCamera();
    if (camera) UpdateCameraBehaviour(*camera);
    ToonShader::GetInstance().SetPointLights();
    if (camera) PlaceListener(camera->GetEye() + kListenerOffset, camera->GetForward(), kWorldUp);
}

void TitleWorld::Draw() {
    if (Camera* camera = CurrentCamera()) camera->SetTransform();
    SetToonFrameParameters(ReadWorldView());
    // The map and its objects cast no shadows on the title: only the player and its cartridges do.
    DrawPlayerShadow();
    SetToonShadowParameters();
    const MainPassScope counted;
    const auto player = [] { PlayerManager::GetInstance().Draw(); };
    if (MapBase* map = MapHolder::GetInstance().GetMap()) {
        map->DrawMainPass(player, DrawPath::Current().order);
    } else {
        player();
    }
}
