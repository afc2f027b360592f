// GasTank: a fuel tank that burns from its bullet holes. Every player's bullet that strikes the intact tank
// opens a burning hole where it struck; each hole eats one hit point per frame (1000 at the start), so the more
// holes, the sooner the tank bursts: three explosions ten frames apart along the tank's own x axis (at -5, 0 and
// +5), the broken mesh, and smoke for as long as the wreck stays. After 1000 frames the wreck leaves the map at
// the first frame in which it is off screen. Enemy bullets, and any bullet once it has broken, do nothing; a
// drum's blast does not harm it. Stage 3 opens its gates once every gas tank has broken.
//
// Made on the loading thread with its map; main thread afterwards.
#pragma once

#include "map/MapObjectBase.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

class DamageSmoke;
class DeadExplotion;
class GasTankFire;

class GasTank : public MapObjectBase {
public:
    // One burning hole.
    struct GAS_TANK_FIRE_INFO {
        std::shared_ptr<GasTankFire> fire;
        plat::Vec3 point;   // world position of the hole
        plat::Vec3 normal;  // unit world normal of the struck face, out of the tank
    };

    static constexpr std::int16_t kHitPoints = 1000;
    static constexpr std::uint32_t kExplosionCount = 3;
    // The staged explosions start this many frames apart, this far apart along the tank's x axis.
    static constexpr std::uint32_t kExplosionInterval = 10;
    static constexpr float kExplosionSpacing = 5.0f;
    static constexpr float kExplosionSize = 50.0f;
    static constexpr std::uint32_t kLingerFrames = 1000;

    // Two empty mesh slots, the identity world matrix, the broken mesh "data/map/object/GasTank_break.x", three
    // empty explosion slots and 1000 hit points.
    GasTank();
    ~GasTank() override;

    // Empties the explosion slots and the burning holes. Nothing in the game calls it, and a tank released so is
    // not to be updated, drawn or struck again.
    void Release() override;
    // In order: the world matrix, the explosions, the holes (each burns a hit point, and flames while the tank
    // stands), the wreck's smoke and the later staged explosions, the break when the hit points are gone, and
    // the wreck's stay.
    void Update() override;
    // The tank (the broken mesh once broken) and the splinters of its explosions.
    void Draw() override;
    // A bullet that is not an enemy's opens a burning hole at `point` on face `face` of the draw mesh, unless the
    // tank has broken. Power and direction do not matter, and the hit itself takes no hit points. A face the draw
    // mesh does not have opens no hole.
    void OnHit(const std::string& tag, float power, const plat::Vec3* point, const plat::Vec3* direction,
               std::int32_t face) override;
    // Starts the next staged explosion (nothing after the third), and the wreck's smoke with the first.
    void SpawnExplosion();

    const std::vector<std::shared_ptr<GAS_TANK_FIRE_INFO>>& GetHoles() const { return holes_; }
    const std::vector<std::shared_ptr<DeadExplotion>>& GetExplosions() const { return explosions_; }
    const DamageSmoke* GetDamageSmoke() const { return damageSmoke_.get(); }
    std::uint32_t GetExplosionsMade() const { return explosionsMade_; }
    std::uint32_t GetLingerCounter() const { return lingerCounter_; }

private:
    bool HasBroken() const { return !explosions_.empty() && explosions_[0] != nullptr; }
    void BurnHoles();
    void Break();

    Mesh* brokenMesh_;                                        // resource cache; null when it did not load
    std::vector<std::shared_ptr<DeadExplotion>> explosions_;  // the staged explosions in the order they start
    std::shared_ptr<DamageSmoke> damageSmoke_;                // made by the first staged explosion
    std::vector<std::shared_ptr<GAS_TANK_FIRE_INFO>> holes_;  // in the order they were struck
    std::uint32_t explosionsMade_ = 0;                        // 0 to 3
    std::uint32_t lingerCounter_ = 0;                         // frames since the break, up to 1000
};
