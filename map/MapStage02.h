// MapStage02: the map of mission 2, a basin between rocky ridges where the waves end with the boss.
#pragma once

#include "map/MapBase.h"

class MapStage02 : public MapBase {
public:
    void Load() override;
    void Release() override {}
};
