// ActionToTargetMove: the cut-scene flight onto another object (camera kind 6; the stage script flies to the
// first gate): the timed flight (ActionMoveBase) from the view the camera showed when this kind was selected to a
// point 16 units along the object's own X axis, seen from 20 units back and tilted 10 degrees down in world
// axes, while the view's up turns back to straight up in the same 50 steps. The field of view becomes 60 at the
// selection. Main thread only.
#pragma once

#include "engine/camera/ActionMoveBase.h"
#include "platform/math/Vector.h"

class ActionToTargetMove final : public ActionMoveBase {
public:
    static constexpr float kLookAlongX = 16.0f;
    static constexpr float kEyeDistance = 20.0f;
    static constexpr float kEyeTilt = 10.0f;  // degrees

    ActionToTargetMove() = default;

    // The set-up of the selection, run once the target is stored and while the camera still shows the previous
    // view (eye, look-at and up), which becomes the start of the flight. Nothing without a target, the field of
    // view included.
    void Init(Camera& camera);
    // The flight, with the up turning along.
    void Update(Camera& camera) override;

private:
    plat::Vec3 upStep_;
    plat::Vec3 endUp_;
    plat::Vec3 currentUp_;
};
