// BulletManager: one shooter's magazine. The player's jeep, every enemy jeep and tank and every watch tower own
// one; it is made once when the shooter is built, filled with a fixed set of projectiles (and a casing per bullet
// for machine guns) and reused shot after shot: firing allocates nothing, a shot takes the first bullet not in
// flight, and a casing the first inactive one or, when all are in use, the oldest in turn.
//
// Its owner fires through it; the owner's manager (the player manager, the enemy list, the watch tower) updates
// and draws it every frame, also after the owner itself was destroyed, so that bullets already in the air finish
// their flight. Every pool alive is listed by LivePools, in the order the pools were made, for the diagnostics.
//
// Made (and filled) on the loading thread while a world loads or on the main thread when a stage script adds an
// enemy; used on the main thread only. Random numbers come from the calling thread's generator, in the order
// written at Fire.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BulletBase;
class Cartridge;

class BulletManager {
public:
    // Empty lists, empty owner tag, next cartridge 0. Make it with std::make_shared (one allocation).
    BulletManager();
    ~BulletManager();
    BulletManager(const BulletManager&) = delete;
    BulletManager& operator=(const BulletManager&) = delete;

    // Appends `count` projectiles of `kind`: "normal" a Bullet and a Cartridge each, "tank" a TankBullet each and
    // no casing. Any other kind, or a count of 0 or below, creates nothing.
    void CreateBullets(int count, const std::string& kind);
    // Fires the first bullet not in flight from `position` along `direction`, which first receives the spread
    // ((rand() % 11 - 5) x `spread` on x, y, z in turn); nothing when all are in flight. Then, when the pool has
    // casings, throws one out from `position` with the shooter's `inheritedVelocity`, oriented by `gunMatrix`,
    // whether or not a bullet left.
    void Fire(const plat::Vec3& position, plat::Vec3& direction, const plat::Vec3& inheritedVelocity,
              const plat::Matrix& gunMatrix, float spread);
    // Every bullet in flight, then every active casing, in list order.
    void Update();
    // Every bullet in flight, then every active casing with the toon shader.
    void Draw();
    // Every active casing into the shadow map; bullets and shells cast no shadow.
    void DrawShadow();

    // The shooter's name ("player", "enemy"), copied into each bullet and casing at each shot.
    const std::string& GetOwnerTag() const { return ownerTag_; }
    void SetOwnerTag(const std::string& tag) { ownerTag_ = tag; }

    const std::vector<std::shared_ptr<BulletBase>>& GetBullets() const { return bullets_; }
    const std::vector<std::shared_ptr<Cartridge>>& GetCartridges() const { return cartridges_; }
    // The casing reused next when none is free.
    std::int32_t GetNextCartridge() const { return nextCartridge_; }
    std::size_t CountInFlight() const;
    std::size_t CountActiveCartridges() const;

    // Every pool alive now, in the order they were made. Read on the main thread while no world loads.
    static std::vector<const BulletManager*> LivePools();

private:
    void CreateNormalBullets(int count);
    void CreateTankBullets(int count);
    void FireBullet(const plat::Vec3& position, plat::Vec3& direction, float spread);
    void EjectCartridge(const plat::Vec3& position, const plat::Vec3& inheritedVelocity, const plat::Matrix& gunMatrix);
    void EjectAt(std::size_t index, const plat::Vec3& position, const plat::Vec3& inheritedVelocity,
                 const plat::Matrix& gunMatrix);

    std::vector<std::shared_ptr<BulletBase>> bullets_;    // in creation order
    std::vector<std::shared_ptr<Cartridge>> cartridges_;  // one per machine-gun bullet; empty for shells
    std::string ownerTag_;
    std::int32_t nextCartridge_ = 0;
};
