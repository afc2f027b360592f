#include "combat/vehicles/CharaBase.h"
#include "engine/util/Angles.h"

#include "combat/bullets/BulletManager.h"
#include "combat/interfaces/CurrentMap.h"
#include "combat/interfaces/LiveEnemies.h"
#include "engine/effects/DamageSmoke.h"
#include "engine/effects/DeadExplotion.h"
#include "engine/effects/SandSmokeByFireBullet.h"
#include "engine/effects/SandSmokeByRun.h"
#include "engine/effects/Spark.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/graphics/ViewMatrices.h"
#include "engine/resource/ResourceManager.h"
#include "engine/util/FlagBits.h"
#include "platform/mesh/GpuMesh.h"
#include "platform/os/Random.h"

#include <algorithm>

namespace {

// The ground probe of PutOnGround starts this far above the character.
constexpr float kGroundProbeHeight = 500.0f;
// The damage smoke of an intact character puffs every this many frames.
constexpr int kSmokeInterval = 4;
// A debris piece is removed once its frame counter passes this.
constexpr int kDebrisFrames = 200;
// The marker keeps this far from the left and right edges and from the top and bottom edges of the screen.
constexpr float kMarkerMarginX = 50.0f;
constexpr float kMarkerMarginY = 60.0f;
constexpr plat::Color kMarkerColor = 0xAAFFFFFF;

}  // namespace

CharaBase::CharaBase() {
    ResourceManager& resources = ResourceManager::GetInstance();
    markerTexture_ = resources.GetTexture(kMarkerTexturePath);
    markerWidth_ = 20;
    markerHeight_ = 20;
    flags_ = CharaFlag::kActive;
    markerFlags_ = 0x01;
    destructionState_ = 0;
    runSmoke_ = std::make_shared<SandSmokeByRun>();
    spark_ = CreateSpark();
    fireSmoke_ = std::make_shared<SandSmokeByFireBullet>();
    smokeOffset_ = {0.0f, 1.0f, 0.0f};
}

CharaBase::~CharaBase() {
    debris_.clear();
    damageSmoke_.reset();
    bulletManager_.reset();
    runSmoke_.reset();
    explosion_.reset();
    fireSmoke_.reset();
    spark_.reset();
}

void CharaBase::Release() { debris_.clear(); }

void CharaBase::CollideCharas() {
    for (CharaBase* enemy : GetLiveEnemies()) {
        // Only the enemies ahead of this one in the list push it; the later ones are pushed on their own turn.
        if (enemy == this) break;
        const plat::Vec3 d = position_ - enemy->position_;
        const float length = plat::Length(d);
        if (length <= enemy->collisionRadius_) {
            position_ += plat::Normalize(d) * (enemy->collisionRadius_ - length);
            OnHitObstacle();
        }
    }
}

void CharaBase::CollideMapObjects() {
    CurrentMap* map = GetCurrentMap();
    if (!map) return;
    for (std::size_t i = 0; i < map->GetObjectCount(); ++i) {
        // Broken objects push too: the wreck of a drum or a tower still stands in the way.
        const Object& object = map->GetObject(i);
        const plat::Vec3 centre = object.GetWorldMatrix().Translation();
        const plat::Vec3 d{position_.x - centre.x, 0.0f, position_.z - centre.z};
        const float length = plat::Length(d);
        if (length <= object.GetCollisionRadius()) {
            position_ += plat::Normalize(d) * (object.GetCollisionRadius() - length);
            OnHitObstacle();
        }
    }
}

void CharaBase::Damage(float power) { hitPoints_ -= static_cast<int>(std::max(power - defence_, 1.0f)); }

void CharaBase::DrawMarker() {
    if (destructionState_ == 1 || !CheckFlag(markerFlags_, 0x01)) return;
    plat::Vec3 screen;
    WorldToScreen(screen, position_);
    if (screen.z >= 1.0f) return;

    const PresentParameters& backBuffer = GraphicsManager::GetInstance().GetPresentParameters();
    const float width = static_cast<float>(backBuffer.backBufferWidth);
    const float height = static_cast<float>(backBuffer.backBufferHeight);
    // Clamped to a side, the marker turns to point off the screen toward the enemy.
    float angle = 0.0f;
    if (screen.x < kMarkerMarginX) {
        screen.x = kMarkerMarginX;
        angle = 90.0f;
    }
    if (screen.x > width - kMarkerMarginX) {
        screen.x = width - kMarkerMarginX;
        angle = -90.0f;
    }
    if (screen.y < kMarkerMarginY) screen.y = kMarkerMarginY;
    if (screen.y > height - kMarkerMarginY) screen.y = height - kMarkerMarginY;

    const float halfWidth = static_cast<float>(markerWidth_) / 2.0f;
    const float halfHeight = static_cast<float>(markerHeight_) / 2.0f;
    const plat::Matrix aboutCentre = plat::MatrixTranslation(-halfWidth, -halfHeight, 0.0f) *
        plat::MatrixRotationZ(angle * kRadiansPerDegree) * plat::MatrixTranslation(halfWidth, halfHeight, 0.0f);
    const int left = static_cast<int>(screen.x - static_cast<float>(markerWidth_ / 2));
    const int top = static_cast<int>(screen.y - static_cast<float>(2 * markerHeight_));
    SpriteQueue::GetInstance().DrawSpriteTransformed(markerTexture_, left, top, markerWidth_, markerHeight_,
                                                     aboutCentre, kMarkerColor);
}

void CharaBase::StartExplosion() {
    destructionState_ = 1;
    hitPoints_ = 0;
    SetActionExplotion();
    if (!explosion_) {
        explosion_ = CreateDeadExplotion();
        explosion_->Start(position_ + plat::Vec3{0.0f, 2.0f, 0.0f}, explosionSize_);
    }
    StartDamageSmoke();
    ClearFlag(flags_, CharaFlag::kFiring);
    const int pieces = plat::Random() % 3 + 1;
    for (int i = 0; i < pieces; ++i) AddDebrisPiece();
}

void CharaBase::AddDebrisPiece() {
    auto piece = std::make_unique<DEBRIS_INFO>();
    // Four draws in this order: sideways x, upward, sideways z, smoke size.
    piece->velocity.x = static_cast<float>(plat::Random() % 51 - 25) * 0.018f;
    piece->velocity.y = static_cast<float>(plat::Random() % 31 + 20) * 0.02f;
    piece->velocity.z = static_cast<float>(plat::Random() % 51 - 25) * 0.018f;
    piece->smokeSize = static_cast<float>(plat::Random() % 301 + 100) * 0.01f;
    piece->position = position_;
    piece->frameCounter = 0;
    piece->smoke = CreateDamageSmoke();
    debris_.push_back(std::move(piece));
}

void CharaBase::UpdateExplosion() {
    ++explosionCounter_;
    if (explosion_) explosion_->Update();
}

void CharaBase::StopAccel() { ClearFlag(flags_, CharaFlag::kThrottle); }

void CharaBase::StopSteer() { ClearFlag(flags_, CharaFlag::kSteering); }

void CharaBase::StartFire() {
    if (!CheckFlag(flags_, CharaFlag::kOverheated)) SetFlag(flags_, CharaFlag::kFiring);
}

void CharaBase::StopFire() { ClearFlag(flags_, CharaFlag::kFiring); }

void CharaBase::StartDamageSmoke() {
    if (damageSmoke_) return;
    damageSmoke_ = CreateDamageSmoke();
    damageSmoke_->Emit(position_ + smokeOffset_, hitPoints_, 130, 2.0f);
}

void CharaBase::CreateBulletManager(int count, const std::string& kind) {
    bulletManager_ = std::make_shared<BulletManager>();
    bulletManager_->SetOwnerTag(name_);
    bulletManager_->CreateBullets(count, kind);
}

void CharaBase::UpdateDamageSmoke() {
    if (!damageSmoke_) return;
    damageSmoke_->Update();
    if (destructionState_ == 0) {
        if (smokeCounter_ % kSmokeInterval == 0) damageSmoke_->Emit(position_ + smokeOffset_, hitPoints_, 130, 2.0f);
    } else if (destructionState_ == 1) {
        // A wreck smokes every frame, thicker as it burns on, and so do its flying pieces.
        damageSmoke_->Emit(position_ + smokeOffset_, explosionCounter_, 3000, 2.5f);
        UpdateDebris();
    }
    ++smokeCounter_;
}

void CharaBase::UpdateDebris() {
    for (std::size_t i = 0; i < debris_.size();) {
        DEBRIS_INFO& piece = *debris_[i];
        piece.smoke->Update();
        piece.velocity.y -= gravity_;
        piece.position += piece.velocity;
        ++piece.frameCounter;
        if (piece.frameCounter % 2 == 0) piece.smoke->Emit(piece.position, explosionCounter_, 250, piece.smokeSize);
        if (piece.frameCounter > kDebrisFrames) {
            debris_.erase(debris_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void CharaBase::PutOnGround() {
    CurrentMap* map = GetCurrentMap();
    Mesh* ground = map ? map->GetGroundMesh() : nullptr;
    if (!ground) return;
    // In the ground mesh's own coordinates: the ground matrix is not applied.
    const plat::Vec3 origin{position_.x, position_.y + kGroundProbeHeight, position_.z};
    const plat::RayHit hit = plat::IntersectMesh(ground->mesh.get(), origin, {0.0f, -1.0f, 0.0f});
    if (hit.hit) position_.y += height_ + kGroundProbeHeight - hit.distance;
}
