// ActionNormal: the third-person view of play (camera kind 1). The eye circles a point 2 units to the side of
// and 1 unit above the jeep's turret pivot, in the turret's own frame, at 6.2 units, turned by the mouse's world
// pitch (held within -60..30 degrees) and yaw, not by the jeep's heading. It jitters while the gun fires and
// after nearby blasts, stays above the map's collision surface and computes the aim point the player fires at.
// Main thread only.
#pragma once

#include "engine/camera/ActionBase.h"

class ActionNormal final : public ActionBase {
public:
    static constexpr float kMouseSensitivity = 0.13f;
    static constexpr float kMinPitch = -60.0f;
    static constexpr float kMaxPitch = 30.0f;

    ActionNormal() = default;

    // Nothing while there is no target: the camera keeps its view.
    void Update(Camera& camera) override;
};
