// MapStage03: the map of mission 3, a fuel depot in the dune sea behind watch towers and a sliding gate. The
// gates open once every gas tank has broken, so the load keeps the gas tanks of the object list in a list of
// their own (they stay in it after the map lets a wreck go).
#pragma once

#include "map/MapBase.h"

#include <memory>
#include <vector>

class MapStage03 : public MapBase {
public:
    void Load() override;
    // Empties the gas-tank list only.
    void Release() override;

    const std::vector<std::shared_ptr<MapObjectBase>>& GetGasTanks() const { return gasTanks_; }

private:
    std::vector<std::shared_ptr<MapObjectBase>> gasTanks_;  // the objects named "gastank", in list order
};
