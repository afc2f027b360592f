// GateBase, LeftGate, RightGate: the wings of stage 3's double gate. While the activated flag is set a wing slides
// 0.1 per frame, a left wing toward the world's -x and a right wing toward +x whatever the wing's own rotation
// (the slide is added after the rotation), until it has slid 33; then it clears the flag and stays open. Gates
// never break: otherwise they are drawn, struck and pushed against like unbreakable scenery, at their moved place.
#pragma once

#include "map/MapObjectBase.h"
#include "platform/math/Vector.h"

class GateBase : public MapObjectBase {
public:
    static constexpr float kSlideStep = 0.1f;   // per frame while activated
    static constexpr float kOpenWidth = 33.0f;  // the slide at which the wing stops

    GateBase();

    // The world matrix with the slide of the previous frame, then this frame's slide; also advances the hit
    // effects, so that hits on a gate show like hits on any other object.
    void Update() override;

    const plat::Vec3& SlideOffset() const { return slideOffset_; }

protected:
    plat::Vec3 slideOffset_;  // only x changes
};

class LeftGate : public GateBase {
public:
    void UpdateWorldMatrix() override;
};

class RightGate : public GateBase {
public:
    void UpdateWorldMatrix() override;
};
