// ActionFPS: the first-person view from the turret (camera kind 2): the eye 2.5 units from the point 1 unit
// above the turret pivot, turned by the mouse without any limit (over the top included), rolling and pitching
// with the turret (the view's up is the turret frame's), with a narrow 30-degree field of view and a smaller
// jitter. There is no ground clamp in this view; it computes the aim point. Main thread only.
#pragma once

#include "engine/camera/ActionBase.h"

class ActionFPS final : public ActionBase {
public:
    static constexpr float kMouseSensitivity = 0.07f;

    ActionFPS() = default;

    // Nothing while there is no target: the camera keeps its view.
    void Update(Camera& camera) override;
    // The firing shake with amount 0.02.
    void Shake(Camera& camera) override;
};
