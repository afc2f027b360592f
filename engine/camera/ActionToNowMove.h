// ActionToNowMove: the end of a cut-scene (camera kind 5): the timed flight (ActionMoveBase) from the view the
// camera showed when this kind was selected back to the third-person place behind the player's turret, at 8.2
// units for the camera's current pitch and yaw. It never writes the camera's up or field of view: they stay as
// the previous view left them. Main thread only.
#pragma once

#include "engine/camera/ActionMoveBase.h"

class ActionToNowMove final : public ActionMoveBase {
public:
    static constexpr float kEyeDistance = 8.2f;

    ActionToNowMove() = default;

    // The set-up of the selection, run once the target is stored and while the camera still shows the previous
    // view, which becomes the start of the flight. Nothing without a target.
    void Init(const Camera& camera);
};
