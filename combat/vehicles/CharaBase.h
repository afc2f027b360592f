// CharaBase: the base of every vehicle (the jeeps, the planes and the tanks of the player and the enemies). It
// holds what all vehicles share (position, rotation in degrees, velocity, hit points, defence, the flags byte,
// the destruction state, the name and type, the owned effects, the bullet pool and the on-screen marker) and
// implements the shared rules: pushing out of other characters and out of map objects, damage, damage smoke,
// the wreck with its burning debris, the enemies' on-screen marker and dropping onto the ground. Its virtual
// operations are how the managers, the worlds, the camera, the bullets and the map objects drive a vehicle.
//
// A character is owned by the player manager or the enemy list through a plain pointer and deleted through the
// virtual destructor. Constructed on a world's loading thread, used only on the main thread afterwards; no lock.
// Random numbers come from the calling thread's generator, drawn in the order written at each operation.
#pragma once

#include "combat/vehicles/Object.h"
#include "engine/graphics/Texture.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DamageSmoke;
class SandSmokeByRun;
class SandSmokeByFireBullet;
class Spark;
class DeadExplotion;
class BulletManager;

// The bits of the character flags byte.
namespace CharaFlag {
inline constexpr std::uint8_t kActive = 0x01;      // cleared: the owner deletes the character on its next update
inline constexpr std::uint8_t kFiring = 0x02;      // the gun or cannon fires
inline constexpr std::uint8_t kOnGround = 0x04;    // decided each frame by the ground following
inline constexpr std::uint8_t kOverheated = 0x08;  // the jeep's gun cools down; StartFire does nothing
inline constexpr std::uint8_t kThrottle = 0x10;    // throttle given this frame
inline constexpr std::uint8_t kSteering = 0x20;    // steering given this frame
inline constexpr std::uint8_t kObjectMode = 0x40;  // bullets that hit stop but do no damage
}  // namespace CharaFlag

// The code of a character's current behaviour (its action kind).
namespace ActionKind {
inline constexpr int kTitle = 0;
inline constexpr int kGame = 1;
inline constexpr int kAttack = 2;
inline constexpr int kWait = 3;
inline constexpr int kExplosion = 4;
}  // namespace ActionKind

// One burning piece thrown out of a wreck; it lives 201 frames.
struct DEBRIS_INFO {
    plat::Vec3 position;
    plat::Vec3 velocity;     // units per frame
    float smokeSize = 0.0f;  // 1.0 to 4.0
    int frameCounter = 0;
    std::shared_ptr<DamageSmoke> smoke;  // its own
};

class CharaBase : public Object {
public:
    // The marker texture "data/UI/EnemyPosPoint.png" at 20 x 20, active, marker shown, intact, the run smoke, the
    // spark and the firing smoke made, smoke offset (0, 1, 0); every other field zero, empty or null.
    CharaBase();
    ~CharaBase() override;

    // Deletes the debris pieces.
    void Release() override;

    // One frame of the character's behaviour.
    virtual void Update() = 0;
    virtual void Draw() = 0;
    // The wreck's broken parts.
    virtual void DrawBroken() = 0;
    virtual void DrawShadow() {}
    // Pushes this character out of the live enemies ahead of it in the enemy list (all of them for the player,
    // who is not in the list): within an enemy's collision radius it moves out to that radius, along the line
    // between the two (a zero line moves nothing), and OnHitObstacle runs. Only this character moves.
    virtual void CollideCharas();
    // Pushes this character out of every object of the current map, whatever its flags, in the x-z plane, to the
    // object's push radius; OnHitObstacle after each push.
    virtual void CollideMapObjects();
    // Hit points -= trunc(max(power - defence, 1)): at least 1 point per hit.
    virtual void Damage(float power);
    // The enemy marker: a white arrow above the enemy, kept inside the screen's margins and turned toward the
    // side it is clamped to. Nothing for a wreck, with the marker off, or behind the camera.
    virtual void DrawMarker();
    virtual void CalcMoveAngle() {}
    // The destruction: wreck state, 0 hit points, the behaviour's explosion state, the explosion (made and
    // started once), the damage smoke, firing stopped, and 1 to 3 more burning debris pieces.
    virtual void StartExplosion();
    // Explosion counter + 1, then one frame of the explosion effect when there is one.
    virtual void UpdateExplosion();
    virtual bool IsMoving() = 0;
    virtual void CheckDisappear() {}
    virtual void SetRotationY(float degrees) { rotation_.y = degrees; }
    virtual void SetActionAttack() {}
    virtual void SetActionWait() {}
    virtual void SetActionExplotion() {}
    virtual void SetActionObject() {}
    virtual void SetActionFly() {}
    // What a push-out does to the character besides moving it.
    virtual void OnHitObstacle() = 0;
    virtual void EmitRunSmoke() {}

    // Counts one more frame of moving on the ground and returns the new count (sand smoke rises on even ones).
    int CountRunSmokeFrame() { return ++runSmokeCounter_; }

    void StopAccel();
    void StopSteer();
    // Sets the firing bit, unless the gun is overheated.
    void StartFire();
    void StopFire();
    // Replaces the bullet pool by a new one of `count` projectiles of `kind` ("normal", "tank"), whose owner tag
    // is the character's name: set the name first.
    void CreateBulletManager(int count, const std::string& kind);

    // Makes the damage smoke and puts out its first puff, unless it already exists.
    void StartDamageSmoke();
    // One frame of damage smoke, and of the debris of a wreck; nothing at all before StartDamageSmoke.
    void UpdateDamageSmoke();
    // Casts a ray from 500 above the position straight down onto the current map's ground mesh (in the mesh's own
    // coordinates) and puts the body origin `height` above the hit. No map, no ground or a miss: y stays.
    void PutOnGround();

    const plat::Vec3& GetPosition() const { return position_; }
    void SetPosition(const plat::Vec3& position) { position_ = position; }
    const plat::Vec3& GetRotation() const { return rotation_; }
    void SetRotation(const plat::Vec3& degrees) { rotation_ = degrees; }
    const plat::Vec3& GetVelocity() const { return velocity_; }
    void SetVelocity(const plat::Vec3& velocity) { velocity_ = velocity; }
    float GetHeight() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    float GetGravity() const { return gravity_; }
    void SetGravity(float gravity) { gravity_ = gravity; }
    const plat::Vec3& GetSmokeOffset() const { return smokeOffset_; }
    float GetExplosionSize() const { return explosionSize_; }

    std::uint8_t GetFlags() const { return flags_; }
    std::uint8_t& Flags() { return flags_; }
    int GetHitPoints() const { return hitPoints_; }
    void SetHitPoints(int hitPoints) { hitPoints_ = hitPoints; }
    float GetDefence() const { return defence_; }
    void SetDefence(float defence) { defence_ = defence; }
    // 0 intact, 1 wreck; goes to 1 once, in StartExplosion, and never back.
    int GetDestructionState() const { return destructionState_; }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetType() const { return type_; }
    void SetType(const std::string& type) { type_ = type; }
    std::uint8_t GetMarkerFlags() const { return markerFlags_; }
    void SetMarkerFlags(std::uint8_t flags) { markerFlags_ = flags; }
    int GetActionKind() const { return actionKind_; }
    void SetActionKind(int kind) { actionKind_ = kind; }
    float GetMoveAngle() const { return moveAngle_; }

    DamageSmoke* GetDamageSmoke() const { return damageSmoke_.get(); }
    SandSmokeByRun* GetRunSmoke() const { return runSmoke_.get(); }
    SandSmokeByFireBullet* GetFireSmoke() const { return fireSmoke_.get(); }
    Spark* GetSpark() const { return spark_.get(); }
    DeadExplotion* GetExplosion() const { return explosion_.get(); }
    // Null for planes, and until the bullet pool exists for the others.
    BulletManager* GetBulletManager() const { return bulletManager_.get(); }
    const std::vector<std::unique_ptr<DEBRIS_INFO>>& GetDebris() const { return debris_; }

    int GetSmokeCounter() const { return smokeCounter_; }
    int GetExplosionCounter() const { return explosionCounter_; }

    static constexpr const char* kMarkerTexturePath = "data/UI/EnemyPosPoint.png";

protected:
    void AddDebrisPiece();
    void UpdateDebris();

    std::vector<std::unique_ptr<DEBRIS_INFO>> debris_;
    plat::Vec3 position_;
    plat::Vec3 rotation_;                       // degrees about x (pitch), y (heading) and z (roll)
    float height_ = 0.0f;                       // of the body origin above the ground ("height")
    Texture* muzzleFlashTexture_ = nullptr;     // "tex" "muzzleflash"; not owned
    plat::Vec3 muzzleFlashOffset_;              // in the barrel frame
    int muzzleFlashFrame_ = 0;                  // 1 on the frame of a shot
    plat::Vec3 velocity_;                       // units per frame
    float gravity_ = 0.0f;                      // downward speed added per frame while airborne, and to the debris
    plat::Vec3 smokeOffset_{0.0f, 1.0f, 0.0f};  // added to the position where damage smoke comes out
    float explosionSize_ = 0.0f;                // the explosion's fireball quad: jeep 20, tank 50, plane 1000
    std::uint8_t flags_ = CharaFlag::kActive;
    int hitPoints_ = 0;
    float moveAngle_ = 0.0f;  // degrees, 0 to 180, between the forward axis and the velocity
    int destructionState_ = 0;
    std::string name_;                 // "player" or "enemy": bullets compare it with their owner tag
    std::string type_;                 // "jeep", "tank" or "plane"
    std::uint8_t markerFlags_ = 0x01;  // bit 0: the on-screen marker is shown
    int actionKind_ = ActionKind::kTitle;
    std::shared_ptr<DamageSmoke> damageSmoke_;      // made by the first StartDamageSmoke
    std::shared_ptr<BulletManager> bulletManager_;  // made by the makers of the vehicle; planes have none
    std::shared_ptr<SandSmokeByRun> runSmoke_;
    std::shared_ptr<DeadExplotion> explosion_;  // made by the destruction
    std::shared_ptr<SandSmokeByFireBullet> fireSmoke_;
    std::shared_ptr<Spark> spark_;      // sparks of bullet hits on this character
    int smokeCounter_ = 0;              // frames counted while the damage smoke exists
    int runSmokeCounter_ = 0;           // frames moving on the ground; the owners emit run smoke when it is even
    int fireCounter_ = 0;               // frames since the last shot
    int explosionCounter_ = 0;          // frames since the destruction
    Texture* markerTexture_ = nullptr;  // not owned
    int markerWidth_ = 20;
    int markerHeight_ = 20;
    float defence_ = 0.0f;  // subtracted from a hit's power
};
