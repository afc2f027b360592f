// Drum: an oil drum that a player's bullet sets off at once. Its blast hurts the player (through the player
// manager's blast rule) and every intact enemy within 40 units by distance, and reaches every map object of the
// current map (only watch towers react: another drum is not set off, a gas tank is not harmed). The wreck shows
// the torn-open mesh and smokes for as long as it stays; after 1000 frames it leaves the map at the first frame in
// which it is off screen. Enemy bullets do nothing to a drum, not even sparks.
//
// The drum never shows the base's hit dust or sparks (it never emits into them) and uses neither hit points nor
// defence. Made on the loading thread with its map; main thread afterwards.
#pragma once

#include "map/MapObjectBase.h"

#include <cstdint>
#include <memory>

class DamageSmoke;
class DeadExplotion;

class Drum : public MapObjectBase {
public:
    // The blast: the player's power and every object's damage, all within this radius of the drum.
    static constexpr float kBlastRadius = 40.0f;
    static constexpr float kPlayerBlastPower = 200.0f;
    // An enemy at distance d loses (40 - d) x 12.5, less its defence, at least 1.
    static constexpr float kEnemyDamagePerUnit = 12.5f;
    static constexpr float kObjectDamage = 1000.0f;
    static constexpr float kExplosionSize = 50.0f;

    // Two empty mesh slots, the identity world matrix, the broken mesh "data/map/object/BreakDrum02.x", and a
    // linger limit of 1000 frames.
    Drum();
    ~Drum() override;

    // The world matrix; the wreck's explosion and smoke; the lingering count and the leave once off screen.
    void Update() override;
    // The drum (the broken mesh once exploded) and the explosion's splinters.
    void Draw() override;
    // Any bullet but an enemy's sets the intact drum off; power, direction and face do not matter.
    void OnHit(const std::string& tag, float power, const plat::Vec3* point, const plat::Vec3* direction,
               std::int32_t face) override;

    // The drum counts as exploded while its explosion exists.
    bool HasExploded() const { return explosion_ != nullptr; }
    const DeadExplotion* GetExplosion() const { return explosion_.get(); }
    const DamageSmoke* GetDamageSmoke() const { return damageSmoke_.get(); }

private:
    void Explode();
    void HurtEnemies(const plat::Vec3& centre) const;
    void ReachMapObjects(const plat::Vec3& centre) const;

    Mesh* brokenMesh_;  // resource cache; null when it did not load
    std::shared_ptr<DeadExplotion> explosion_;
    std::shared_ptr<DamageSmoke> damageSmoke_;
    std::uint32_t lingerLimit_ = 1000;  // frames a wreck stays before it may leave
};
