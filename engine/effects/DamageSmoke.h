// DamageSmoke: the smoke of a damaged or wrecked vehicle, its flying debris, and broken drums and gas tanks:
// rising puffs that play the cells of the 8x6 sheet data/effect/DamageSmoke.png. Where an emission starts in
// the sheet says how bad things are: the caller passes a value a against a range b (hit points against 130, an
// explosion counter against 3000...), and the particle starts at frame counter 48 / b x a x 4. The puffs do not
// fade; each lives until its counter passes 141.
#pragma once

#include <memory>

#include "engine/effects/BillboardEffect.h"

class DamageSmoke : public BillboardEffect {
public:
    // Past this counter a particle is removed.
    static constexpr int kLastCounter = 141;

    // "data/effect/DamageSmoke.png" from the resource cache.
    DamageSmoke();
    ~DamageSmoke() override;

    // One puff at `position` starting at the sheet place of a against b; every particle takes `size`.
    void Emit(const plat::Vec3& position, int a, int b, float size);
    void Update();

    float GetQuadSize() const { return quadSize_; }

private:
    float quadSize_ = 0.0f;
};

std::shared_ptr<DamageSmoke> CreateDamageSmoke();

// The sheet cell that frame counter `counter` shows: cell c = counter div 4, column c mod 8, row c div 6, and
// its texture rectangle (column / 8, row / 6)-((column + 1) / 8, (row + 1) / 6).
struct DamageSmokeCell {
    int cell, column, row;
    float uLeft, vTop, uRight, vBottom;
};
DamageSmokeCell DamageSmokeCellAt(int counter);
// The frame counter at which a puff of a against b starts: 48 / b x a x 4 truncated, in single precision.
// A range of 0 or a start that is no number in int's range puts the puff past the end of the sheet: it is
// drawn once and removed.
int DamageSmokeStartCounter(int a, int b);
