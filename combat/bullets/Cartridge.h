// Cartridge: the spent casing a machine gun throws out at each shot. It tumbles, falls under gravity and, when it
// is the player's, lands on the map's ground and lies there; after its lifetime (600 frames for the player's, 120
// for any other) it goes inactive until the pool throws it out again. Casings of other owners never test the
// ground: they fall through it until they expire. The pool draws the casings (BulletManager::Draw).
//
// Owned by its pool and reused. Random numbers come from the calling thread's generator, in the order written at
// Eject. Main thread only.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string>

class Mesh;

// The bits of a casing's flags byte.
namespace CartridgeFlag {
inline constexpr std::uint8_t kActive = 0x01;
inline constexpr std::uint8_t kLanded = 0x02;
}  // namespace CartridgeFlag

class Cartridge {
public:
    static constexpr const char* kMeshPath = "data/bullet/cartridge_ver2.x";

    // The mesh from the resource cache; both matrices identity; not active; empty owner tag.
    Cartridge();

    // Throws the casing out from its position (which the pool has just set to the muzzle): a random throw in the
    // gun's x-y plane turned by `gunMatrix`, plus `inheritedVelocity` (the shooter's), with a random tumble.
    // Restarts an active casing.
    void Eject(const plat::Vec3& inheritedVelocity, const plat::Matrix& gunMatrix);
    // One frame: gravity, the player's casings' landing, the lifetime, the tumble.
    void Update();

    bool IsActive() const;
    bool IsLanded() const;
    Mesh* GetMesh() const { return mesh_; }
    const plat::Matrix& GetWorldMatrix() const { return world_; }
    const plat::Vec3& GetVelocity() const { return velocity_; }
    const plat::Vec3& GetPosition() const { return position_; }
    void SetPosition(const plat::Vec3& position) { position_ = position; }
    std::uint32_t GetAge() const { return age_; }
    const std::string& GetOwnerTag() const { return ownerTag_; }
    void SetOwnerTag(const std::string& tag) { ownerTag_ = tag; }

private:
    void LandOnGround();
    std::uint32_t Lifetime() const;

    Mesh* mesh_ = nullptr;  // not owned; null when it did not load
    plat::Matrix world_;    // spin matrix x translation to the position
    plat::Matrix spin_;     // accumulated tumble
    plat::Vec3 velocity_;   // units per frame
    plat::Vec3 position_;
    plat::Vec3 spinAxis_;     // each component in -1 to 1
    float gravity_ = 0.05f;   // per frame, also while landed
    float spinAngle_ = 0.0f;  // degrees per frame, -20 to 20
    std::uint32_t age_ = 0;   // frames since the ejection
    std::uint8_t flags_ = 0;  // CartridgeFlag bits
    std::string ownerTag_;
};
