// ActionMoveBase: the timed flight that the two cut-scene moves share (the move back to the player, kind 5, and
// the move onto another object, kind 6): eye and look-at travel in a straight line from the view the camera
// showed when the kind was selected to the end view, a fiftieth of the way per frame for 50 frames, lifted on the
// way by a parabola whose height grows with the distance (0 at both ends, at most 30 units half-way). On the
// 51st update the camera's done flag is set, and from then on the end view is shown, with a fresh aim point,
// until another kind is selected. The cursor is parked every frame.
//
// The behaviour's set-up (Init of the concrete move) reads the target once, when the kind is selected; the
// flight never looks at it again. Main thread only.
#pragma once

#include <cstdint>

#include "engine/camera/ActionBase.h"
#include "platform/math/Vector.h"

class ActionMoveBase : public ActionBase {
public:
    static constexpr float kDuration = 50.0f;  // frames
    // The share of the whole way a point travels in a frame.
    static constexpr float kStepShare = 0.02f;

    // One frame of the flight, or the end view once it has flown. A move whose set-up found no target has no
    // flight: the camera stays where it is and the move reports done at once, so that a script waiting for it
    // goes on.
    void Update(Camera& camera) override;

    // The lift of the flight at frame counter `frame`: (1 - 4 (frame / duration - 0.5)^2) x arc height.
    float ArcAt(std::uint32_t frame) const;
    float GetArcHeight() const { return arcHeight_; }
    std::uint32_t GetFrameCounter() const { return frameCounter_; }
    const plat::Vec3& GetEndEye() const { return endEye_; }
    const plat::Vec3& GetEndLook() const { return endLook_; }

protected:
    // Everything 0 until StartMove: no flight.
    ActionMoveBase() = default;
    ~ActionMoveBase() = default;

    // A flight from the view (fromEye, fromLook) to (toEye, toLook). One of 700 units or more arcs 30 units high,
    // a shorter one in proportion to its length.
    void StartMove(const plat::Vec3& fromEye, const plat::Vec3& fromLook, const plat::Vec3& toEye,
                   const plat::Vec3& toLook);
    // Whether the set-up found a target and started the flight.
    bool IsStarted() const { return duration_ > 0.0f; }
    // Whether frames of the flight remain.
    bool IsFlying() const { return static_cast<float>(frameCounter_) < duration_; }

private:
    plat::Vec3 eyeStep_;
    plat::Vec3 lookStep_;
    plat::Vec3 endEye_;
    plat::Vec3 endLook_;
    plat::Vec3 currentEye_;  // on the straight line; the arc is added where it is shown
    plat::Vec3 currentLook_;
    float arcHeight_ = 0.0f;          // world units
    float duration_ = 0.0f;           // frames
    std::uint32_t frameCounter_ = 0;  // frames flown
};
