// MapStage01: the map of mission 1, a dry oasis basin where the raiders come one at a time.
#pragma once

#include "map/MapBase.h"

class MapStage01 : public MapBase {
public:
    void Load() override;
    void Release() override {}
};
