// BulletBase: the base of the machine-gun bullet (Bullet) and the tank shell (TankBullet). It holds what a
// projectile in flight is (where it is, how fast it goes, who fired it, whether it still flies) and the hit tests
// each projectile runs once per frame before it moves: against the current map's objects (the nearest one struck
// wins), the live enemies (the first one struck in list order wins), the player and the ground. A test that finds
// a hit moves the bullet to the hit point, applies the hit's consequences (damage, sparks, landing smoke, a blast,
// the struck map object's own reaction) and takes the bullet out of flight; the bullet's Update then ends its
// frame without moving.
//
// Moving targets are tested in their own space: the ray is taken through the inverse of the target's world matrix
// (one inverse, one point and one direction transform; meshes are never transformed), after a sphere pre-test.
//
// Bullets are owned by their pool (BulletManager) and reused shot after shot. Main thread only.
#pragma once

#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <string>

class Sound;
class CharaBase;

class BulletBase {
public:
    BulletBase();
    virtual ~BulletBase();
    BulletBase(const BulletBase&) = delete;
    BulletBase& operator=(const BulletBase&) = delete;

    // Launches the bullet from `position` along `direction`; the pool copies its owner tag in afterwards.
    virtual void Fire(const plat::Vec3& position, const plat::Vec3& direction);
    // No part of the game calls it.
    virtual void Reset() = 0;
    // One frame of flight; the pool calls it for bullets in flight only.
    virtual void Update() = 0;
    virtual void Draw() {}
    // The machine-gun bullet's ground test: the flight line against the map's ground, within this frame's step.
    virtual bool CheckGroundHit();
    // The machine-gun bullet's player test; bullets of the player themselves pass through the player.
    virtual bool CheckPlayerHit();
    // Takes the bullet out of flight once it is 1000 or more from where it was fired.
    virtual void CheckRange();

    // Each returns true when it stopped the bullet (out of flight, moved to the hit point).
    bool CheckMapObjectHit();
    bool CheckEnemyHit();

    bool IsInFlight() const { return inFlight_ != 0; }
    const plat::Matrix& GetWorldMatrix() const { return world_; }
    const plat::Vec3& GetPosition() const { return position_; }
    const plat::Vec3& GetVelocity() const { return velocity_; }
    const plat::Vec3& GetStartPosition() const { return startPosition_; }
    const std::string& GetOwnerTag() const { return ownerTag_; }
    void SetOwnerTag(const std::string& tag) { ownerTag_ = tag; }
    bool IsGroundAhead() const { return groundAhead_ != 0; }

protected:
    // The terms of this frame's tests: the step length (the distance the bullet moves this frame), the unit
    // flight direction and the start of every ray (the translation row of the world matrix).
    float StepLength() const;
    plat::Vec3 FlightDirection() const;
    plat::Vec3 RayStart() const;
    // Out of flight once the distance from the start position is not below `range`.
    void EndFlightBeyond(float range);
    // A launch with no motion would never reach its range nor meet anything: it ends at once.
    void EndFlightIfStill();
    // Casts the flight line from the ray start against the current map's ground mesh; false without a hit (also
    // without a map or a ground mesh), else the distance along the flight goes to `distance`.
    bool GroundAlongFlight(float& distance) const;
    // The player test of both kinds: the segment of `length` against the player, accepting its mesh within
    // `reach`; a hit moves the bullet 0.5 beyond the surface, goes to the player manager and ends the flight.
    // Bullets of the player pass.
    bool StrikePlayer(float length, float reach);
    // Whether the segment from the ray start along the flight direction for `length` meets `target`'s collision
    // mesh within `reach` (sphere pre-test first, then the mesh test in the target's own space); the distance, in
    // the target's local units, goes to `distance`. A target whose world matrix has no inverse is never struck.
    bool StrikesChara(CharaBase& target, float length, float reach, float& distance) const;

    plat::Matrix world_;   // translation to the position after the last move
    plat::Vec3 position_;  // moved to the hit point by a hit
    plat::Vec3 velocity_;  // units per frame
    plat::Vec3 startPosition_;
    std::string ownerTag_;        // the shooter's name ("player", "enemy"), copied from the pool at each shot
    int inFlight_ = 0;            // only bullets in flight are updated and drawn
    int groundAhead_ = 1;         // while 1 the ground test runs
    Sound* fireSound_ = nullptr;  // not owned; null when the sound did not load
    float power_ = 0.0f;          // damage before defence
};
