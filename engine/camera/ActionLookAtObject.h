// ActionLookAtObject: a free orbit view round the followed object (camera kind 7; the game itself never selects
// it): the mouse turns the view directly (0.2 degrees per pixel, no damping, clamp or wrap) and the wheel zooms,
// faster while Ctrl is held. The eye circles the point 1 unit above the object's origin at 2.5 units less the
// zoom, so that zooming far enough takes the eye past that point. No ground clamp, aim point or shake. Main
// thread only.
#pragma once

#include "engine/camera/ActionBase.h"

class ActionLookAtObject final : public ActionBase {
public:
    static constexpr float kMouseSensitivity = 0.2f;
    // Zoom per unit of wheel delta (120 per notch), with and without Ctrl.
    static constexpr float kFastZoom = 0.1f;
    static constexpr float kZoom = 0.03f;

    ActionLookAtObject() = default;

    // Nothing while there is no target: the camera keeps its view and the mouse is not read.
    void Update(Camera& camera) override;

    float GetZoom() const { return zoom_; }

private:
    float zoom_ = 0.0f;  // world units toward the looked-at point
};
