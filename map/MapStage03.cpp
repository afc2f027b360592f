// The map of mission 3: see the header.
#include "map/MapStage03.h"

void MapStage03::Load() {
    LoadStage({9999, "data/txt/mapdata/stage03data.txt", "data/txt/playerdata/stage03.csv",
               "data/txt/enemydata/stage03.csv"});
}
