// WatchTower: a stage-3 guard tower with a machine gun in its turret. Once the stage script activates it (flag
// kActivated) it fires at where the player was four updates ago, every 7th frame while the player is within 200
// units and the tower stands. The player's bullets (less the defence of 15) and drum blasts (25 hit points per
// unit inside 40) wear its 500 hit points down; a hit it survives flashes the player's reticle. When they run out
// the tower collapses: its 46 pieces come loose one after another and tumble down, nearby cameras shake and sand
// dust rises every third frame from the 27th to the 189th, and from the 161st the rubble stands where it was.
// After 800 collapse frames it leaves the map at the first frame in which it is off screen.
//
// Made on the loading thread with its map; afterwards updated, drawn and struck on the main thread only.
#pragma once

#include "map/MapObjectBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BulletManager;
class SandSmokeByWatchTower;

class WatchTower : public MapObjectBase {
public:
    // One piece of the collapsing tower.
    struct FALLING_PART_INFO {
        Mesh* mesh = nullptr;  // from the tower's mesh folder; null when it did not load
        plat::Vec3 offset;     // in the tower's own space
        plat::Vec3 axis;       // of the spin, drawn at the break
        plat::Vec3 velocity;   // per-frame change of the offset (only y changes)
        plat::Matrix matrix;   // world matrix of this frame
        float angle = 0.0f;    // degrees about the axis
        float spin = 0.0f;     // degrees added per frame
    };

    static constexpr std::size_t kPartCount = 46;
    static constexpr std::int16_t kHitPoints = 500;
    static constexpr float kDefence = 15.0f;
    static constexpr float kRange = 200.0f;
    static constexpr std::uint32_t kFireInterval = 7;
    static constexpr int kBulletCount = 10;
    static constexpr float kSpread = 0.001f;
    static constexpr std::uint32_t kRubbleFrame = 160;
    static constexpr std::uint32_t kLingerFrames = 800;
    static constexpr std::uint32_t kFirstShakeFrame = 26;
    static constexpr std::uint32_t kLastShakeFrame = 189;
    static constexpr float kShakeReach = 200.0f;
    // A piece comes loose once the one before it has dropped this far.
    static constexpr float kLooseDrop = -0.025f;

    // Four empty mesh slots, two identity part matrices, 46 pieces, a pool of 10 "normal" bullets tagged
    // "enemy", the collapse dust, 500 hit points, defence 15, the turret 5 above the origin.
    WatchTower();
    ~WatchTower() override;

    // Deletes the pieces; a tower released so is not to be updated or drawn again (nothing calls it).
    void Release() override;
    // "turret" part matrix 1, any other name part matrix 0.
    plat::Matrix* GetMatrix(const std::string& part) override;
    // "center" 0, "break" 1, "turret" 2 (never loaded), "coll" 3, any other name slot 0.
    Mesh* GetMesh(const std::string& part) override;
    Mesh* GetCollisionMesh() override;

    // In order: the matrices, the aim, the collapse, the dust, the gun when it may fire, the bullets.
    void Update() override;
    // The standing tower, or its pieces and the rubble; then the casings of its gun.
    void Draw() override;
    void DrawShadow() override;
    // The hit effect for every bullet; bullets other than the enemies' take max(power - 15, 1) hit points.
    void OnHit(const std::string& tag, float power, const plat::Vec3* point, const plat::Vec3* direction,
               std::int32_t face) override;
    // A drum blast: (damage / radius) x (radius - distance) hit points within the radius, no defence.
    void OnExplosion(const plat::Vec3* centre, float damage, float radius) override;
    // The folder named by the key's entries in data/txt/mapdata/objectmeshpath.txt: all.x, break01.x and the
    // pieces Parts1.x to Parts46.x.
    void LoadMesh(const std::string& key) override;
    void LoadCollMesh(const std::string& key) override;
    // Part matrix 0, every piece's matrix, then the turret's frame.
    void UpdateWorldMatrix() override;

    // A surviving hit flashes the reticle; the break draws every piece's spin axis and sets kBroken.
    void CheckBreak();
    // One frame of the collapse while broken.
    void UpdateCollapse();

    const std::vector<std::unique_ptr<FALLING_PART_INFO>>& GetParts() const { return parts_; }
    const plat::Vec3& GetAimVector() const { return aim_; }
    Mesh* GetRubbleMesh() const { return rubbleMesh_; }
    std::uint32_t GetFireCounter() const { return fireCounter_; }
    BulletManager* GetBulletManager() const { return bullets_.get(); }
    // Pieces that have come loose (moved down from where they stood).
    std::size_t CountLoosePieces() const;

private:
    void FireAtPlayer();
    void ShakeNearbyCamera() const;
    template <typename Shader>
    void DrawTower(Shader& shader);

    std::vector<std::unique_ptr<FALLING_PART_INFO>> parts_;
    plat::Vec3 turretOffset_{0.0f, 5.0f, 0.0f};
    plat::Vec3 aim_;
    Mesh* rubbleMesh_ = nullptr;
    std::uint32_t fireCounter_ = 0;
    std::shared_ptr<BulletManager> bullets_;
    std::shared_ptr<SandSmokeByWatchTower> collapseDust_;
};
