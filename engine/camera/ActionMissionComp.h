// ActionMissionComp: the view of the mission-complete screen (camera kind 3): the third-person view of play
// frozen at the angles the previous view left in the camera, on the point beside and above the jeep's turret
// pivot at 6.2 units, with no turning, shake or jitter. It keeps the eye above the map's collision surface and
// computes the aim point; the cursor is parked. Main thread only.
#pragma once

#include "engine/camera/ActionBase.h"

class ActionMissionComp final : public ActionBase {
public:
    ActionMissionComp() = default;

    // Nothing while there is no target: the camera keeps its view.
    void Update(Camera& camera) override;
};
