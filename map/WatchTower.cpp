/*
 * Runs a guard tower through two states divided by the kBroken flag. While it stands, Update aims
 * and fires from the turret matrix, and OnHit and OnExplosion take hit points and hand over to
 * CheckBreak. When none are left CheckBreak sets the flag, after which UpdateCollapse moves the
 * pieces and DrawTower draws them in place of the standing mesh. The bullet pool is updated in
 * both states, so shots already in flight carry on after the break.
 */
#include "map/WatchTower.h"

#include "combat/bullets/BulletManager.h"
#include "combat/geometry/WorldHelpers.h"
#include "combat/hud/AlignmentManager.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/ActionBase.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "engine/effects/SandSmokeByWatchTower.h"
#include "engine/resource/ResourceManager.h"
#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"
#include "engine/util/Angles.h"
#include "engine/util/FlagBits.h"
#include "platform/os/Random.h"

#include <algorithm>

namespace {

constexpr std::size_t kStandingSlot = 0;
constexpr std::size_t kRubbleSlot = 1;
constexpr std::size_t kCollisionSlot = 3;
constexpr std::size_t kTowerMatrix = 0;
constexpr std::size_t kTurretMatrix = 1;
constexpr const char* kMeshPathFile = "data/txt/mapdata/objectmeshpath.txt";
constexpr const char* kCollMeshPathFile = "data/txt/mapdata/objectcollmeshpath.txt";
constexpr const char* kEnemyTag = "enemy";

constexpr float kFallAcceleration = 0.005f;
constexpr float kSpinAcceleration = 0.02f;
constexpr float kShakePerUnit = 0.045f * 0.01f;
// The dust starts this far above the ground under the tower.
constexpr float kDustRise = 2.0f;

const PartTable& MeshTable() {
    static const PartTable table{{"center", kStandingSlot}, {"break", kRubbleSlot}, {"turret", 2}, {"coll", 3}};
    return table;
}

const PartTable& MatrixTable() {
    static const PartTable table{{"center", kTowerMatrix}, {"turret", kTurretMatrix}};
    return table;
}

// One axis component from -1.0 to 1.0 in tenths.
float RandomAxisComponent() { return static_cast<float>(static_cast<int>(plat::Random() % 21) - 10) * 0.1f; }

}  // namespace

WatchTower::WatchTower() {
    // Makes the four mesh slots and two matrices that the slot constants index, so it comes before
    // anything that loads or places the tower.
    AddParts(4, 2);
    parts_.reserve(kPartCount);
    // The pieces have to exist before LoadMesh, which fills in meshes for the entries it finds
    // here and adds none.
    for (std::size_t i = 0; i < kPartCount; ++i) parts_.push_back(std::make_unique<FALLING_PART_INFO>());
    bullets_ = std::make_shared<BulletManager>();
    bullets_->CreateBullets(kBulletCount, "normal");
    bullets_->SetOwnerTag(kEnemyTag);
    collapseDust_ = std::make_shared<SandSmokeByWatchTower>();
    hitPoints = kHitPoints;
    defence = kDefence;
}

WatchTower::~WatchTower() {
    collapseDust_.reset();
    bullets_.reset();
    parts_.clear();
}

void WatchTower::Release() { parts_.clear(); }

plat::Matrix* WatchTower::GetMatrix(const std::string& part) { return MatrixByName(MatrixTable(), part); }

Mesh* WatchTower::GetMesh(const std::string& part) { return MeshByName(MeshTable(), part); }

Mesh* WatchTower::GetCollisionMesh() { return meshes_[kCollisionSlot]; }

void WatchTower::LoadMesh(const std::string& key) {
    ForEachPathEntry(kMeshPathFile, key, [this](const std::string& folder) {
        ResourceManager& resources = ResourceManager::GetInstance();
        meshes_[kStandingSlot] = resources.GetMesh(folder + "/all.x");
        meshes_[kRubbleSlot] = resources.GetMesh(folder + "/break01.x");
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            // File numbers start at 1: piece 0 takes Parts1.x and piece 45 takes Parts46.x.
            parts_[i]->mesh = resources.GetMesh(folder + "/Parts" + std::to_string(i + 1) + ".x");
        }
    });
}

void WatchTower::LoadCollMesh(const std::string& key) {
    ForEachPathEntry(kCollMeshPathFile, key, [this](const std::string& path) {
        meshes_[kCollisionSlot] = ResourceManager::GetInstance().GetMesh(path);
    });
}

void WatchTower::UpdateWorldMatrix() {
    PlaceAt(position);
    const plat::Matrix& tower = matrices_[kTowerMatrix];
    for (const std::unique_ptr<FALLING_PART_INFO>& part : parts_) {
        // The piece is spun about its own axis first, then shifted by its offset, and only then
        // carried into the world by the tower's matrix. That order keeps the fall in the tower's
        // space, wherever the tower is placed.
        plat::Matrix piece = plat::MatrixRotationAxis(part->axis, part->angle * kRadiansPerDegree);
        piece.SetTranslation(piece.Translation() + part->offset);
        part->matrix = piece * tower;
    }
    matrices_[kTurretMatrix] = plat::MatrixTranslation(turretOffset_) * tower;
}

void WatchTower::Update() {
    // Comes first because the on-screen test and the gun read these matrices. Pieces that
    // UpdateCollapse moves later in this call get their new matrices at the next update.
    UpdateWorldMatrix();
    // Where the player was four updates ago; without a player there is nothing to aim at, and a zero aim fires
    // nothing.
    const Player* player = PlayerManager::GetInstance().GetPlayer();
    aim_ = player ? player->bodyHistory.back().Translation() - (position + turretOffset_) : plat::Vec3{};
    UpdateCollapse();
    collapseDust_->Update();
    // The sparks of a metal tower are advanced with its dust, so that they show and fade instead of piling up.
    UpdateHitEffects();
    // The counter runs only while all three conditions hold. The first such frame fires at once,
    // the shot sets the counter to 0 and the increment makes it 1, so the next shot falls seven
    // frames later. Out of range the count pauses and later resumes where it stopped.
    if (CheckFlag(flags, MapObjectFlag::kActivated) && plat::Length(aim_) <= kRange && hitPoints > 0) {
        if (fireCounter_ % kFireInterval == 0) {
            FireAtPlayer();
            fireCounter_ = 0;
        }
        ++fireCounter_;
    }
    bullets_->Update();
}

void WatchTower::FireAtPlayer() {
    // A zero vector has no direction to normalize.
    if (plat::LengthSquared(aim_) == 0.0f) return;
    plat::Vec3 direction = plat::Normalize(aim_);
    const plat::Matrix& turret = matrices_[kTurretMatrix];
    bullets_->Fire(turret.Translation(), direction, plat::Vec3{}, turret, kSpread);
}

void WatchTower::OnHit(const std::string& tag, float power, const plat::Vec3* point, const plat::Vec3*,
                       std::int32_t face) {
    SpawnHitEffect(point, face);
    if (tag == kEnemyTag) return;
    // The loss is cut to whole points: power 40.5 takes 25, and power 10 takes the minimum of 1.
    hitPoints = static_cast<std::int16_t>(hitPoints - static_cast<int>(std::max(power - defence, 1.0f)));
    CheckBreak();
}

// A blast without a radius reaches nothing (and never divides by it).
void WatchTower::OnExplosion(const plat::Vec3* centre, float damage, float radius) {
    if (!centre || radius <= 0.0f) return;
    const float distance = plat::Length(position - *centre);
    if (distance > radius) return;
    // Damage falls off linearly: 1000 over a radius of 40 is 25 per unit, so a blast 30 away takes
    // 250. Exactly at the radius it takes 0, yet CheckBreak still runs and flashes the reticle.
    hitPoints = static_cast<std::int16_t>(hitPoints - static_cast<int>(damage / radius * (radius - distance)));
    CheckBreak();
}

void WatchTower::CheckBreak() {
    if (hitPoints > 0) {
        if (AlignmentManager* reticle = PlayerManager::GetInstance().GetReticle()) reticle->ShowHit();
        return;
    }
    for (const std::unique_ptr<FALLING_PART_INFO>& part : parts_) {
        const float x = RandomAxisComponent();
        const float y = RandomAxisComponent();
        const float z = RandomAxisComponent();
        part->axis = {x, y, z};
    }
    // From here on UpdateCollapse does its work and DrawTower switches to the pieces.
    SetFlag(flags, MapObjectFlag::kBroken);
}

void WatchTower::UpdateCollapse() {
    if (!CheckFlag(flags, MapObjectFlag::kBroken)) return;
    // Both conditions are needed: a wreck the player is looking at stays and goes on collapsing,
    // however long that takes. Clearing kActive is what gives the tower up to its map.
    if (breakCounter > kLingerFrames && !IsOnScreen(&matrices_[kTowerMatrix])) {
        ClearFlag(flags, MapObjectFlag::kActive);
        return;
    }
    // Each piece comes loose once the one above it in the order has started to fall.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        FALLING_PART_INFO& part = *parts_[i];
        // Piece 0 drops to -0.005, -0.015 and -0.030 in its first three frames and so passes
        // -0.025 in the third. As it is moved earlier in the same loop, piece 1 starts in that
        // very frame. Each piece thus follows two frames after the one before it, and the last of
        // the 46 starts in frame 91.
        if (i == 0 || parts_[i - 1]->offset.y < kLooseDrop) {
            part.velocity.y -= kFallAcceleration;
            part.spin += kSpinAcceleration;
            part.angle += part.spin;
        }
        part.offset += part.velocity;
    }
    ++breakCounter;
    // The multiples of 3 within these limits run from 27 to 189, which makes 55 jolts and puffs of
    // dust.
    if (breakCounter % 3 == 0 && breakCounter >= kFirstShakeFrame && breakCounter <= kLastShakeFrame) {
        ShakeNearbyCamera();
        collapseDust_->Emit(position, groundOffset - kDustRise);
    }
    // The rubble is added to the pieces, which are still drawn and still falling; a null pointer
    // until now is what keeps DrawTower from showing it.
    if (breakCounter > kRubbleFrame && !rubbleMesh_) rubbleMesh_ = meshes_[kRubbleSlot];
}

void WatchTower::ShakeNearbyCamera() const {
    const Camera* camera = CameraManager::GetInstance().GetCamera();
    ActionBase* action = camera ? camera->GetAction() : nullptr;
    if (!action) return;
    const float distance = plat::Length(position - action->GetEye());
    // The amplitude fades evenly with the distance from the camera's eye: 0.09 at the tower, 0.045
    // at 100 units and 0 at 200. Farther away the camera's present amplitude is left alone.
    if (distance <= kShakeReach) action->SetShakeAmplitude((kShakeReach - distance) * kShakePerUnit);
}

std::size_t WatchTower::CountLoosePieces() const {
    // A held piece keeps an offset of exactly 0, so a piece counts from the first frame of its
    // fall.
    return static_cast<std::size_t>(
        std::count_if(parts_.begin(), parts_.end(), [](const auto& part) { return part->offset.y < 0.0f; }));
}

// The standing tower, or the pieces and (once it stands) the rubble, into the toon shader or the shadow map.
template <typename Shader>
void WatchTower::DrawTower(Shader& shader) {
    if (!CheckFlag(flags, MapObjectFlag::kBroken)) {
        shader.SetMatrix("mW", matrices_[kTowerMatrix]);
        shader.DrawMesh(meshes_[kStandingSlot]);
        return;
    }
    for (const std::unique_ptr<FALLING_PART_INFO>& part : parts_) {
        // Each piece has a matrix of its own, so it has to be set before every mesh.
        shader.SetMatrix("mW", part->matrix);
        shader.DrawMesh(part->mesh);
    }
    if (rubbleMesh_) {
        shader.SetMatrix("mW", matrices_[kTowerMatrix]);
        shader.DrawMesh(rubbleMesh_);
    }
}

void WatchTower::Draw() {
    DrawTower(ToonShader::GetInstance());
    bullets_->Draw();
}

// Shares DrawTower with Draw, so the shadow changes from tower to pieces together with the
// picture; the bullet manager's drawing is left out of it.
void WatchTower::DrawShadow() { DrawTower(ShadowMap::GetInstance()); }
