// ActionBossAppearance: the boss's introduction (camera kind 4). In the boss's own frame the view slides along
// one side of it for about 100 frames, then along the other side the opposite way, then settles in front of it
// (17 units ahead, looking at a point 4 units above its origin) while the last offsets die away; when they have
// (327 updates after the selection) it sets the camera's done flag, which the stage script waits for. It keeps
// showing the settled view until another kind is selected. The cursor is parked.
//
// The boss is the behaviour's target: its owner takes it from the camera (CameraManager::ForgetTarget) before it
// deletes it, and the stage script checks it against the live enemies before making it the target. Main thread
// only.
#pragma once

#include <cstdint>

#include "engine/camera/ActionBase.h"
#include "platform/math/Vector.h"

class ActionBossAppearance final : public ActionBase {
public:
    ActionBossAppearance() = default;

    // Nothing while there is no target: the camera keeps its view and the phase stands.
    void Update(Camera& camera) override;

    std::int32_t GetPhase() const { return phase_; }

private:
    void SlideAlongFirstSide();
    void SlideAlongSecondSide();
    void Settle(Camera& camera);

    std::int32_t phase_ = 0;                         // 0 first side, 1 second side, 2 settling in front
    plat::Vec3 eyeOffsetBase_{-11.0f, -2.0f, 0.0f};  // in the boss's frame
    plat::Vec3 eyeOffsetDelta_;
    plat::Vec3 lookOffsetBase_;
    plat::Vec3 lookOffsetDelta_;
};
