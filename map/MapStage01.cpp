#include "map/MapStage01.h"

#include "combat/enemies/EnemyManager.h"
#include "combat/interfaces/GameInfo.h"

// Runs mission 1 through a table of step functions: Update refreshes the base map first, then runs
// the step that stepIndex_ selects.
const std::array<MapStage01::Step, 1> MapStage01::kSteps{&MapStage01::StepWave};

void MapStage01::Load() {
    LoadStage(
        {1, "data/txt/mapdata/stage01data.txt", "data/txt/playerdata/stage01.csv", "data/txt/enemydata/stage01.csv"});
}

void MapStage01::Update() {
    MapBase::Update();
    RunStep(*this, kSteps, stepIndex_);
}

void MapStage01::StepWave() {
    // An enemy still counted blocks both the release and the completion below.
    if (EnemyManager::GetInstance().GetEnemyNum() != 0) return;
    if (enemyLines_.empty()) {
        GameInfo::GetInstance().missionComplete = 1;
        return;
    }
    HandOutRows(releaseCount_);
}
