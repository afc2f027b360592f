/*
 * Carries one casing from throw to expiry. Eject draws the random throw and tumble and restarts
 * the state; Update then advances it until its age passes the owner's lifetime. Position must be
 * set before Eject, which builds the world matrix from it, and the owner tag before Update, where
 * it decides both the lifetime and the ground test.
 */
#include "combat/bullets/Cartridge.h"
#include "engine/util/Angles.h"

#include "combat/geometry/RayQuery.h"
#include "combat/interfaces/CurrentMap.h"
#include "engine/resource/ResourceManager.h"
#include "engine/util/FlagBits.h"
#include "platform/os/Random.h"

namespace {

// The landing probe starts this far above the casing and accepts the ground within the same distance.
constexpr float kLandingProbeHeight = 3.0f;
constexpr std::uint32_t kPlayerLifetime = 600;
constexpr std::uint32_t kOtherLifetime = 120;
constexpr const char* kPlayerTag = "player";

}  // namespace

Cartridge::Cartridge() { mesh_ = ResourceManager::GetInstance().GetMesh(kMeshPath); }

void Cartridge::Eject(const plat::Vec3& inheritedVelocity, const plat::Matrix& gunMatrix) {
    const float throwX = static_cast<float>(plat::Random() % 20 + 20) * 0.005f;
    const float throwY = static_cast<float>(plat::Random() % 30 + 20) * 0.005f;
    velocity_ = plat::TransformNormal({throwX, throwY, 0.0f}, gunMatrix) + inheritedVelocity;
    spinAngle_ = static_cast<float>(plat::Random() % 41 - 20);
    spinAxis_.x = static_cast<float>(plat::Random() % 21 - 10) * 0.1f;
    spinAxis_.y = static_cast<float>(plat::Random() % 21 - 10) * 0.1f;
    spinAxis_.z = static_cast<float>(plat::Random() % 21 - 10) * 0.1f;
    spin_ = plat::MatrixRotationAxis(spinAxis_, spinAngle_ * kRadiansPerDegree);
    world_ = spin_ * plat::MatrixTranslation(position_);
    SetFlag(flags_, CartridgeFlag::kActive);
    // A recycled casing may still lie landed; with this bit left set it would neither move nor
    // tumble.
    ClearFlag(flags_, CartridgeFlag::kLanded);
    age_ = 0;
}

void Cartridge::Update() {
    velocity_.y -= gravity_;
    if (!IsLanded() && ownerTag_ == kPlayerTag) LandOnGround();
    // Tested before counting: with a lifetime of 120, the 121st update leaves age 121 and the
    // 122nd deactivates.
    if (age_ > Lifetime()) {
        ClearFlag(flags_, CartridgeFlag::kActive);
    } else {
        age_ += 1;
    }
    // Landing above stops this frame's move too, so the corrected height stays.
    if (!IsLanded()) {
        position_ += velocity_;
        spin_ = spin_ * plat::MatrixRotationAxis(spinAxis_, spinAngle_ * kRadiansPerDegree);
    }
    world_ = spin_ * plat::MatrixTranslation(position_);
}

bool Cartridge::IsActive() const { return CheckFlag(flags_, CartridgeFlag::kActive); }

bool Cartridge::IsLanded() const { return CheckFlag(flags_, CartridgeFlag::kLanded); }

void Cartridge::LandOnGround() {
    const CurrentMap* map = GetCurrentMap();
    if (!map) return;
    RayQuery query;
    query.origin = world_.Translation() + plat::Vec3{0.0f, kLandingProbeHeight, 0.0f};
    query.mesh = RayMeshOf(map->GetGroundMesh());
    if (!RayCast(query) || query.distance >= kLandingProbeHeight) return;
    // A hit at distance 2.8 means the casing sank 0.2 below the ground, so it rises by 0.2.
    position_.y += kLandingProbeHeight - query.distance;
    SetFlag(flags_, CartridgeFlag::kLanded);
}

std::uint32_t Cartridge::Lifetime() const { return ownerTag_ == kPlayerTag ? kPlayerLifetime : kOtherLifetime; }
