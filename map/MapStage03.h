// MapStage03: the map of mission 3, a fuel depot in the dune sea behind watch towers and a sliding gate.
#pragma once

#include "map/MapBase.h"

class MapStage03 : public MapBase {
public:
    void Load() override;
    void Release() override {}
};
