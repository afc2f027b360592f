// BulletLandingSmoke: the dust puff where a bullet meets the ground or a map object of material "other": one
// group of 10 to 15 particles per hit, thrown out along the surface normal and stretched along it. One effect
// serves the whole map (and one each map object); a group is deleted with its last particle.
#pragma once

#include <memory>
#include <vector>

#include "engine/effects/BillboardEffect.h"

class BulletLandingSmoke : public EffectBase {
public:
    static std::shared_ptr<BulletLandingSmoke> Create();

    // "data/effect/Smoke02.png" from the resource cache.
    BulletLandingSmoke();
    ~BulletLandingSmoke() override;

    void Emit(const plat::Vec3& point, const plat::Vec3& normal);
    void Update();
    void Clear() override { groups_.clear(); }

    const std::vector<std::unique_ptr<SmokeList>>& GetGroups() const { return groups_; }

private:
    Texture* texture_;                                // resource cache
    std::vector<std::unique_ptr<SmokeList>> groups_;  // one per emission
};
