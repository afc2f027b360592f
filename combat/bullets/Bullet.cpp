#include "combat/bullets/Bullet.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/ViewMatrices.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"

#include <cstddef>

namespace {

// Alpha 200, red 255, green 230, blue 150.
constexpr plat::Color kStreakColor = 0xC8FFE696u;
constexpr float kStreakHalfWidth = 0.3f;
// Each of the four streak segments takes a quarter of the texture's height, from v = 0 at the bullet.
constexpr float kSegmentV = 0.25f;

// The camera-facing placement of a bullet at `world`: the billboard turn of the current view, then the move.
plat::Matrix FacingAt(const plat::Matrix& world) {
    plat::Matrix billboard;
    MatrixBillboard(billboard);
    return billboard * world;
}

}  // namespace

Bullet::Bullet() {
    ResourceManager& resources = ResourceManager::GetInstance();
    trailTexture_ = resources.GetTexture(kTrailTexturePath);
    fireSound_ = resources.GetSound(1, false, kFireSoundPath);
    power_ = kPower;
}

void Bullet::Fire(const plat::Vec3& position, const plat::Vec3& direction) {
    groundAhead_ = 1;
    startPosition_ = position;
    position_ = position;
    velocity_ = direction * kSpeed;
    world_ = plat::MatrixTranslation(position_);
    // The streak starts collapsed at the muzzle.
    const plat::Matrix facing = FacingAt(world_);
    trail_.fill(facing);
    if (fireSound_) fireSound_->Play(0, position);
    inFlight_ = 1;
    EndFlightIfStill();
}

void Bullet::Update() {
    if (!IsInFlight()) return;
    if (CheckMapObjectHit() || CheckEnemyHit() || CheckPlayerHit() || CheckGroundHit()) return;
    position_ += velocity_;
    world_ = plat::MatrixTranslation(position_);
    ShiftTrail();
    QueueStreak();
    CheckRange();
}

void Bullet::ShiftTrail() {
    for (std::size_t i = trail_.size() - 1; i > 0; --i) trail_[i] = trail_[i - 1];
    trail_[0] = FacingAt(world_);
}

void Bullet::QueueStreak() const {
    plat::GpuTexture* texture = trailTexture_ ? trailTexture_->texture.get() : nullptr;
    // Without its texture the streak is not drawn at all.
    if (!texture) return;
    const plat::Vec3 left{-kStreakHalfWidth, 0.0f, 0.0f};
    const plat::Vec3 right{kStreakHalfWidth, 0.0f, 0.0f};
    const plat::Matrix identity;
    for (std::size_t i = 0; i + 1 < trail_.size(); ++i) {
        const plat::Vec3 corners[4] = {
            plat::TransformCoord(left, trail_[i]),
            plat::TransformCoord(right, trail_[i]),
            plat::TransformCoord(right, trail_[i + 1]),
            plat::TransformCoord(left, trail_[i + 1]),
        };
        const float v = static_cast<float>(i) * kSegmentV;
        QuadBatch::GetInstance().AddQuadCorners(corners, kStreakColor, identity, false, texture, 0.0f, v, 1.0f,
                                                static_cast<float>(i + 1) * kSegmentV);
    }
}
