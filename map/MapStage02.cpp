// The map of mission 2: see the header.
#include "map/MapStage02.h"

void MapStage02::Load() {
    LoadStage(
        {3, "data/txt/mapdata/stage02data.txt", "data/txt/playerdata/stage02.csv", "data/txt/enemydata/stage02.csv"});
}
