// MapStage03: the map of mission 3, a fuel depot in the dune sea behind watch towers and a sliding gate. When the
// player comes within 25 of the gate (on the ground plane) the towers wake and fire. Once every gas tank has
// burst, 81 frames later the towers fall silent, the gates slide open and the camera looks at them, holding the
// player for 201 frames; when the camera has returned to the player, play resumes and the first plane takes off.
// The script then idles: this mission has no completion, it ends only by failure or through the pause screen.
//
// The load keeps the gas tanks of the object list in a list of their own (they stay in it after the map lets a
// wreck go).
#pragma once

#include "map/MapBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class MapStage03 : public MapBase {
public:
    // The tower trigger point (x, z) and its reach, measured on the ground plane.
    static constexpr float kTriggerX = -5750.0f;
    static constexpr float kTriggerZ = -1160.0f;
    static constexpr float kTriggerRadius = 25.0f;
    static constexpr std::int32_t kGateWait = 80;
    static constexpr std::int32_t kCameraWait = 200;

    void Load() override;
    // Empties the gas-tank list only.
    void Release() override;
    // The map, then the script's step.
    void Update() override;

    const std::vector<std::shared_ptr<MapObjectBase>>& GetGasTanks() const { return gasTanks_; }
    std::int32_t GetStepIndex() const { return stepIndex_; }
    std::int32_t GetFrameCounter() const { return frameCounter_; }

private:
    void StepApproach();
    void StepOpenGate();
    void StepCameraBack();
    void StepReleasePlane();
    void StepIdle() {}

    using Step = void (MapStage03::*)();
    static const std::array<Step, 5> kSteps;

    std::int32_t frameCounter_ = 0;                         // the gate's and the camera's waits
    std::vector<std::shared_ptr<MapObjectBase>> gasTanks_;  // the objects named "gastank", in list order
};
