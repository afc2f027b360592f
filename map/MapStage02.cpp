// The map of mission 2: see the header.
#include "map/MapStage02.h"

#include "map/Warning.h"

void MapStage02::Load() {
    LoadStage(
        {3, "data/txt/mapdata/stage02data.txt", "data/txt/playerdata/stage02.csv", "data/txt/enemydata/stage02.csv"});
}

void MapStage02::Draw() {
    MapBase::Draw();
    if (warning_) warning_->Draw();
}

void MapStage02::StartWarning() { warning_ = std::make_shared<Warning>(); }

bool MapStage02::UpdateWarning() {
    if (!warning_ || warning_->Update() == 0) return false;
    warning_.reset();
    return true;
}
