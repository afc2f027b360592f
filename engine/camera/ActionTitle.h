// ActionTitle: the view behind the title and stage-select menus (camera kind 0): a fixed angle on the title jeep,
// slightly from the front and to its side, that drives along with it across the scrolling desert. It hangs on
// the player the player manager holds now (through the camera's world), not on the behaviour's target, so
// changing the camera target on the title screen does not move the view. It leaves the field of view alone and
// has no ground clamp, aim point or mouse input. Main thread only.
#pragma once

#include "engine/camera/ActionBase.h"

class ActionTitle final : public ActionBase {
public:
    // The angles of the view, which the title view also stores in the camera for whoever reads them.
    static constexpr float kPitch = -2.3f;
    static constexpr float kYaw = 148.5f;

    ActionTitle() = default;

    // Nothing while there is no player: the camera keeps its view.
    void Update(Camera& camera) override;
};
