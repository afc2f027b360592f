// JeepBase: the armed jeep that the player drives and that the enemy jeeps use. Seven parts: the body, four
// tyres, a turret turning on the body and a spinning multi-barrel gun on the turret. It implements the driving
// model (throttle, steering with self-centring, friction by the angle between heading and motion, speed caps),
// the ground following with four probes and the tyre suspension, the collisions with the map objects' collision
// meshes, the gun with its heat and the drawing. The tyre-mark trails (TireMarks) and the wreck with its flying
// tyres (JeepWreck) are helpers it owns.
//
// The jeep does nothing by itself: the player's control states and the enemy behaviour states call its steps
// each frame in a fixed order. The usual frame of the player's game state:
//   1. part frames: UpdateBodyMatrix, UpdateTireMatrices, UpdateTurretMatrix, the owner's aim step (it turns
//      part matrix 5 toward the turret aim point), UpdateBarrelMatrix. They are built from the position of the
//      start of the frame, so the drawn jeep is one frame behind the physics;
//   2. controls: Accel and the steering steps as wanted, StopAccel / StopSteer when not given this frame;
//   3. DriveMeasuringAngleFirst, then UpdateTireMarks;
//   4. fire control, then UpdateGun, HeatGun, CoolGun.
// All quantities are per frame; angles are in degrees. Part frames are row-vector matrices (left factor first).
//
// Tyres are numbered 0 front left, 1 front right, 2 rear left, 3 rear right; tyre i's frame is part matrix
// i + 1; tyres 0 and 1 steer. Body axes: +z forward, +x right, +y up.
//
// A part-mesh slot that the data file does not fill stays null: drawing it and ray tests on it do nothing.
// Made on a world's loading thread, used on the main thread afterwards; no lock. Random numbers come from the
// calling thread's generator in the order written at each operation.
#pragma once

#include "combat/vehicles/CharaBase.h"
#include "combat/vehicles/JeepWreck.h"
#include "combat/vehicles/TireMarks.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class JeepBase : public CharaBase {
public:
    static constexpr int kTireCount = JeepWreck::kTireCount;
    static_assert(TireMarks::kTrailCount == kTireCount, "one tyre-mark trail per tyre");
    // The part matrices and part meshes by index.
    enum MatrixIndex { kBodyMatrix = 0, kTurretMatrix = 5, kBarrelMatrix = 6 };
    enum MeshIndex {
        kBodyMesh = 0,
        kTireMesh = 1,
        kTurretMesh = 2,
        kGunMesh = 3,
        kBrokenTireMesh = 4,
        kBrokenBodyMesh = 5,
        kCollisionMesh = 6,
    };
    static constexpr int kPartCount = 7;
    static constexpr std::size_t kMaxTireMarks = TireMarks::kMaxMarks;
    static constexpr const char* kTireMarkTexturePath = TireMarks::kTexturePath;

    // Gravity 0.018, explosion size 20, muzzle flash offset (0, 0.5, 1.2), tyre gravity 0.02; the meshes,
    // textures, offsets, height and radii from data/txt/vehicledata/JeepData.txt; four attached tyres and four
    // empty trails. The makers set name, type, hit points, defence and the bullet pool afterwards.
    JeepBase();
    ~JeepBase() override;

    // Empties the tyre-mark trails. Only the constructor and the destructor call it.
    void Release() override;

    // "body", "tire_fl", "tire_fr", "tire_rl", "tire_rr", "turret_xy", "turret_z"; part 0 for any other name.
    plat::Matrix* GetMatrix(const std::string& part) override;
    // "body", "tire", "turret_xy", "turret_z", "breaktire", "break", "coll"; part 0 for any other name.
    Mesh* GetMesh(const std::string& part) override;
    // Part mesh 6 ("coll"); null when the data file left it empty.
    Mesh* GetCollisionMesh() override;

    // Intact only: body, tyres, turret and gun through the toon shader ("RefPower", "OverHeatCol").
    void Draw() override;
    // Wreck only: the broken tyres and the broken body.
    void DrawBroken() override;
    // Into the shadow map, intact or as a wreck.
    void DrawShadow() override;
    // Ray test along the motion against each nearby map object's collision mesh; pushes out along the hit face's
    // normal and runs OnHitObstacle. No push from a standing jeep or a face parallel to the motion.
    void CollideMapObjects() override;
    // Hit points are taken off by the bullets themselves.
    void Damage(float power) override;
    // The angle between the forward axis of the body frame and the velocity, 0 to 180; 0 below speed 0.01.
    void CalcMoveAngle() override;
    // CharaBase's destruction, the wreck's jump and tumble, and each tyre coming off with an even chance.
    void StartExplosion() override;
    // One frame of the wreck: the explosion, the jump, the tumble, the flying tyres, the landing bounce.
    void UpdateExplosion() override;
    // Speed above 0.1.
    bool IsMoving() override;
    // Velocity x 0.6.
    void OnHitObstacle() override;

    // The four ground probes, gravity or landing, tyre marks, pitch and roll, suspension.
    virtual void FollowGround();
    // Zero below speed 0.015; horizontal speed capped at 1.3 forward, 0.8 reversing.
    virtual void LimitSpeed();
    // One frame of the gun: spin, firing rhythm (a shot every 7th frame), muzzle flash and light.
    virtual void UpdateGun();
    // Fills `direction` with the unit fire direction (the barrel's forward axis) and returns it.
    virtual plat::Vec3& GetFireDir(plat::Vec3& direction);

    // Reads the jeep's data file into the meshes, textures, offsets, height and radii.
    void LoadData();

    // Part frames.
    void UpdateBodyMatrix();
    void UpdateTireMatrices();
    void UpdateTurretMatrix();
    void UpdateBarrelMatrix();
    // The enemies' aim: the turret aim point walks at most 5 units a frame toward the player's target point
    // (where the player's body was four updates earlier) and the "turret_xy" frame turns toward it with the
    // body's up axis. Nothing without a player.
    void UpdateAimPoint();

    // Driving steps.
    void Accel(float power);
    void SteerLeft();
    void SteerRight();
    void ApplyFriction();
    void CenterSteering();
    void Move();

    // The driving steps after the controls, in the two orders the owners run them. They differ in the move
    // angle that the friction and the speed cap work from (Move always has this frame's). Measured first, it is
    // the angle of the velocity the controls have just left, so a skid brakes and a reversal is capped in the
    // frame it begins: the player's game state. Measured last, friction and cap still use the previous frame's
    // angle, and the new one is taken from the velocity they leave: the player's wait state and the enemy jeeps'
    // attack and wait states. The tyre marks are left to the owner, which lays them at different points.
    //   CalcMoveAngle, ApplyFriction, CenterSteering, LimitSpeed, Move, CollideCharas, FollowGround,
    //   CollideMapObjects.
    void DriveMeasuringAngleFirst();
    //   ApplyFriction, CenterSteering, LimitSpeed, CalcMoveAngle, Move, CollideCharas, FollowGround,
    //   CollideMapObjects.
    void DriveMeasuringAngleLast();

    // Gun heat: HeatGun adds heat (and locks the gun at 1), CoolGun counts the lock-out down.
    void HeatGun();
    void CoolGun();

    // Queues this frame's tyre-mark quads into the quad batch.
    void UpdateTireMarks();

    // Queries for the owners, the camera and the dump.
    float GetSpeed() const;
    float GetWheelAngle() const { return wheelAngle_; }
    float GetWheelSpin() const { return wheelSpin_; }
    float GetYawSpeed() const { return yawSpeed_; }
    float GetGunSpinSpeed() const { return gunSpinSpeed_; }
    float GetGunHeat() const { return gunHeat_; }
    void SetGunHeat(float heat) { gunHeat_ = heat; }
    int GetOverheatCounter() const { return overheatCounter_; }
    int GetFireCounter() const { return fireCounter_; }
    int GetMuzzleFlashFrame() const { return muzzleFlashFrame_; }
    const plat::Vec3& GetTurretAimPoint() const { return turretAimPoint_; }
    void SetTurretAimPoint(const plat::Vec3& point) { turretAimPoint_ = point; }
    const plat::Matrix& GetPartMatrix(std::size_t index) const { return matrices_[index]; }
    plat::Matrix& PartMatrix(std::size_t index) { return matrices_[index]; }
    const plat::Vec3& GetTurretOffset() const { return turretOffset_; }
    const plat::Vec3& GetBarrelOffset() const { return barrelOffset_; }
    const plat::Vec3& GetTireOffset(int tire) const { return tireOffsets_[static_cast<std::size_t>(tire)]; }
    const plat::Vec3& GetTireShift(int tire) const { return tireShifts_[static_cast<std::size_t>(tire)]; }
    Texture* GetReticleTexture() const { return reticleTexture_; }
    Texture* GetMuzzleFlashTexture() const { return muzzleFlashTexture_; }
    const std::vector<std::unique_ptr<TIRE_INFO>>& GetTireParts() const { return wreck_.GetTires(); }
    // Per tyre, the marks left on the ground, oldest first: rows side, up, forward and the mark's position.
    const std::vector<std::deque<plat::Matrix>>& GetTireMarks() const { return tireMarks_.Trails(); }
    const plat::Vec3& GetWreckVelocity() const { return wreck_.GetVelocity(); }
    float GetWreckSpinSpeed() const { return wreck_.GetSpinSpeed(); }
    const plat::Matrix& GetWreckTumble() const { return wreck_.GetTumble(); }

protected:
    // The ray from `point` (world space) along `direction` against the current map's ground mesh, taken into
    // the mesh's space by the inverse ground matrix: the hit distance, or 0 when it misses or there is no ground.
    static float GroundDistance(const plat::Vec3& point, const plat::Vec3& direction);
    // One shot from the muzzle into the bullet pool (none while the jeep has no pool).
    void Shoot();
    // The common tail of both driving orders: Move, CollideCharas, FollowGround, CollideMapObjects.
    void MoveAndCollide();
    // The tyre centres in the world: the translations of part matrices 1 to 4.
    std::array<plat::Vec3, kTireCount> TireCentres() const;
    void TiltTowardGround(const float distances[4]);
    void UpdateSuspension(const plat::Vec3& down);
    void DrawPart(std::size_t matrix, std::size_t mesh);
    void DrawPartShadow(std::size_t matrix, std::size_t mesh);

    JeepWreck wreck_;
    TireMarks tireMarks_;
    std::array<plat::Vec3, kTireCount> tireOffsets_{};  // "tire0" to "tire3", in the body frame
    // Attached tyre: added to its offset (only y moves: the suspension); detached tyre: its world position.
    JeepWreck::TireShifts tireShifts_{};
    float wheelAngle_ = 0.0f;  // steering angle of the front tyres, -40 to 40
    float wheelRoll_ = 0.0f;   // rolling angle of all tyres about their axles
    float wheelSpin_ = 0.0f;   // added to the roll each frame, -10 to 10
    float gunSpin_ = 0.0f;
    plat::Vec3 turretOffset_;  // "turretxy": the turret on the body
    plat::Vec3 barrelOffset_;  // "turretz": the gun on the turret
    plat::Vec3 turretAimPoint_;
    Texture* reticleTexture_ = nullptr;  // "alignment"; not owned, the jeep does not draw it
    plat::Matrix barrelFrame_;           // the barrel offset on the turret frame, without the gun spin
    float yawSpeed_ = 0.0f;              // applied clamped to -1.3..1.3
    float gunSpinSpeed_ = 0.0f;
    float gunHeat_ = 0.0f;  // 0 to 1; 1 overheated
    int overheatCounter_ = 0;
};
