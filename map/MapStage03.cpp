// The map of mission 3: see the header.
#include "map/MapStage03.h"

#include "map/MapObjectBase.h"

namespace {

constexpr const char* kGasTankName = "gastank";

}  // namespace

void MapStage03::Load() {
    LoadStage({9999, "data/txt/mapdata/stage03data.txt", "data/txt/playerdata/stage03.csv",
               "data/txt/enemydata/stage03.csv"});
    for (const std::shared_ptr<MapObjectBase>& object : objects_) {
        if (object->name == kGasTankName) gasTanks_.push_back(object);
    }
}

void MapStage03::Release() { gasTanks_.clear(); }
