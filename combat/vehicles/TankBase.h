// TankBase: the tracked tank. A body that drives along its own forward axis with a scalar speed, a turret that
// turns about the body's up axis, a barrel that tilts on the turret and carries the muzzle, a cannon that fires
// one shell every 240 frames while the firing flag is set, scrolling track textures, and ground following that
// tilts the body onto the terrain with four probes.
//
// The part names are the tank's own: "barrett" is the turret (it turns on the body) and "turret" is the barrel
// (it pitches on the turret). The tank does nothing by itself: its behaviour states build the body matrix from
// the position and rotation, then call UpdateTurretMatrix, UpdateBarrelMatrix and the other steps in their own
// order, and move the position along the body's forward axis by the tank speed themselves.
//
// All quantities are per frame; angles are in degrees. Part frames are row-vector matrices (left factor first).
// A part-mesh slot that the data file leaves empty stays null: drawing it and ray tests on it do nothing.
// Made on a world's loading thread or, for a stage script's enemies, on the main thread; updated and drawn on
// the main thread only; no lock.
#pragma once

#include "combat/vehicles/CharaBase.h"
#include "engine/graphics/Mesh.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>

class TankMuzzleSmoke;

class TankBase : public CharaBase {
public:
    // The part matrices and part meshes by index.
    enum MatrixIndex { kBodyMatrix = 0, kBarrelMatrix = 1, kTurretMatrix = 2, kMatrixCount = 3 };
    enum MeshIndex {
        kBodyMesh = 0,
        kTrackMesh = 1,
        kTurretMesh = 2,
        kBarrelMesh = 3,
        kBrokenBodyMesh = 4,
        kBrokenTurretMesh = 5,
        kCollisionMesh = 6,
        kMeshCount = 7,
    };
    static constexpr float kMaxSpeed = 0.5f;
    static constexpr float kMinBarrelPitch = -45.0f;  // fully raised
    static constexpr float kMaxBarrelPitch = 0.0f;
    static constexpr int kFramesBetweenShells = 240;
    static constexpr std::uint32_t kRockingFrames = 140;

    // Recoil amplitude 20, explosion size 50; the meshes, the muzzle flash texture, the turret and barrel
    // offsets, height and radii from data/txt/vehicledata/TankData.txt; the muzzle smoke made. The makers set
    // name, type, hit points, defence, gravity and the bullet pool afterwards.
    TankBase();
    ~TankBase() override;

    // Nothing to release besides what the destructor frees.
    void Release() override;

    // "body", "turret" (the barrel), "barrett" (the turret); part 0 for any other name.
    plat::Matrix* GetMatrix(const std::string& part) override;
    // "body", "caterpillar", "barrett", "turret", "break", "breakbarrett", "coll"; part 0 for any other name.
    Mesh* GetMesh(const std::string& part) override;
    // Part mesh 6 ("coll"); null when the data file left it empty.
    Mesh* GetCollisionMesh() override;

    // Intact only: body, tracks (with the track scroll), turret and barrel through the toon shader.
    void Draw() override;
    // Wreck only: the broken body and the broken turret.
    void DrawBroken() override;
    // Into the shadow map: the intact parts, or the broken ones of a wreck.
    void DrawShadow() override;
    // Speed above 0.05 or below -0.05.
    bool IsMoving() override;
    // Speed x 0.6.
    void OnHitObstacle() override;
    // Sand smoke behind both rear track ends, thrown back along the body's forward axis with the speed.
    void EmitRunSmoke() override;

    // Speed = clamp(speed + amount, -0.5, 0.5); the tracks scroll by the new speed; throttle given this frame.
    void Accel(float amount);
    // Speed x 0.95 when no throttle was given this frame.
    void ApplyFriction();
    // Brings the turret yaw into [0, 360) and places the turret on the body.
    void UpdateTurretMatrix();
    // Brings the barrel pitch into [-45, 0] and places the barrel on the turret. Run UpdateTurretMatrix first.
    void UpdateBarrelMatrix();
    // The four ground probes along the body's down axis: falling while airborne (their mean above 3), otherwise
    // held at the height; pitch and roll turned 30 % toward the measured slope.
    void FollowGround();
    // One frame of the cannon: the muzzle smoke, the firing count, a shell every 240 frames of firing with its
    // flash, smoke, recoil and flash lights.
    void UpdateCannon();

    // Reads the tank's data file into the meshes, the muzzle flash texture, the offsets, height and radii.
    void LoadData();

    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float GetTurretYaw() const { return turretYaw_; }
    void SetTurretYaw(float degrees) { turretYaw_ = degrees; }
    float GetBarrelPitch() const { return barrelPitch_; }
    void SetBarrelPitch(float degrees) { barrelPitch_ = degrees; }
    float GetTrackScroll() const { return trackScroll_; }
    float GetRecoilAmplitude() const { return recoilAmplitude_; }
    void SetRecoilAmplitude(float amplitude) { recoilAmplitude_ = amplitude; }
    std::uint32_t GetRecoilCounter() const { return recoilCounter_; }
    void SetRecoilCounter(std::uint32_t counter) { recoilCounter_ = counter; }
    int GetFireCounter() const { return fireCounter_; }
    const plat::Vec3& GetTurretOffset() const { return turretOffset_; }
    const plat::Vec3& GetBarrelOffset() const { return barrelOffset_; }
    Texture* GetMuzzleFlashTexture() const { return muzzleFlashTexture_; }
    TankMuzzleSmoke* GetMuzzleSmoke() const { return muzzleSmoke_.get(); }
    const plat::Matrix& GetPartMatrix(std::size_t index) const { return matrices_[index]; }
    plat::Matrix& PartMatrix(std::size_t index) { return matrices_[index]; }

protected:
    void FireShell();
    void AddFlashLights();

    plat::Vec3 turretOffset_;   // "barrett": the turret in the body frame
    float turretYaw_ = 0.0f;    // [0, 360)
    plat::Vec3 barrelOffset_;   // "turret": the barrel in the turret frame
    float barrelPitch_ = 0.0f;  // [-45, 0]
    std::shared_ptr<TankMuzzleSmoke> muzzleSmoke_;
    float speed_ = 0.0f;  // along the body's forward axis, [-0.5, 0.5]
    float trackScroll_ = 0.0f;
    float recoilAmplitude_ = 0.0f;     // 2 after each shell; the attack state rocks the body with it
    std::uint32_t recoilCounter_ = 0;  // 0 after each shell; the attack state rocks while it is below 140
};
