// MapStage01: the map of mission 1, a dry oasis basin where the raiders come one at a time. Its script has one
// step: whenever no enemy is left the next row of the enemy file comes, and once the file is used up and the last
// enemy has fallen the mission is complete.
#pragma once

#include "map/MapBase.h"

#include <array>

class MapStage01 : public MapBase {
public:
    void Load() override;
    void Release() override {}
    // The map, then the script's step.
    void Update() override;

    std::int32_t GetStepIndex() const { return stepIndex_; }

private:
    void StepWave();

    using Step = void (MapStage01::*)();
    static const std::array<Step, 1> kSteps;
};
