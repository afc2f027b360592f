// The map of mission 1: see the header.
#include "map/MapStage01.h"

void MapStage01::Load() {
    LoadStage(
        {1, "data/txt/mapdata/stage01data.txt", "data/txt/playerdata/stage01.csv", "data/txt/enemydata/stage01.csv"});
}
