/*
 * Keeps the scenery centred on the jeep, so the drive never reaches an edge. Load fetches the
 * shared resources and creates the player; from then on each Update reads the player's position,
 * moves the sky and ground matrices there and queues the sand quad, which leaves only the sky for
 * the draw methods.
 */
#include "map/TitleMap.h"
#include "engine/util/Angles.h"

#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Texture.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ToonShader.h"
#include "platform/math/Matrix.h"

namespace {

constexpr plat::Color kOpaqueWhite = 0xFFFFFFFFu;
constexpr float kGroundQuadTilt = 90.0f;  // degrees about x: the quad lies flat

}  // namespace

void TitleMap::Load() {
    MapBase::Load();
    ResourceManager& cache = ResourceManager::GetInstance();
    skyMesh_ = cache.GetMesh("data/map/Sky.x");
    groundTexture_ = cache.GetTexture("data/map/desert_tex02.jpg");
    LoadMapData("data/txt/mapdata/titledata.txt");
    LoadPlayerData("data/txt/playerdata/Title.csv");
    CreatePlayerAtStart();
    scrollOffset_ = 0.0f;
}

void TitleMap::Update() {
    const Player* player = PlayerManager::GetInstance().GetPlayer();
    if (!player) return;
    const plat::Vec3& p = player->GetPosition();
    skyMatrix_.SetTranslation(p);
    // The jeep's downward probes always meet the same part of the ground mesh.
    groundMatrix_ = plat::MatrixTranslation(p.x, 0.0f, p.z);
    plat::Matrix quad = plat::MatrixRotationX(kGroundQuadTilt * kRadiansPerDegree);
    quad.SetTranslation({p.x, p.y - kGroundQuadDrop, p.z});
    // The quad spans one whole texture height in v, from scrollOffset_ to scrollOffset_ + 1: after
    // 250 updates that is about -0.25 to 0.75.
    QuadBatch::GetInstance().AddQuad(kGroundQuadSize, kGroundQuadSize, kOpaqueWhite, quad, false,
                                     groundTexture_ ? groundTexture_->texture.get() : nullptr, 0.0f, scrollOffset_,
                                     1.0f, scrollOffset_ + 1.0f);
    scrollOffset_ -= kScrollPerFrame;
}

void TitleMap::Draw() {
    // While the backdrop is deferred this draws nothing, and the sky appears only through a
    // separate call of DrawBackdrop.
    if (!BackdropDeferred()) DrawBackdrop(false);
}

void TitleMap::DrawBackdrop(bool) {
    ToonShader& toon = ToonShader::GetInstance();
    toon.SetFloat("RefPower", 0.0f);
    toon.SetMatrix("mW", skyMatrix_);
    toon.DrawMesh(skyMesh_);
}
