// Feeds arbitrary text to the reader of a stage's player start file, then places the player by the line the
// file gave, as a stage's loading does. The player is made once (making it reads nothing of the input), and the
// meshes it took from the cache stay there.
#include "ReaderHarness.h"

#include "combat/player/PlayerManager.h"
#include "map/MapBase.h"

namespace {

constexpr const char* kPlayerLinesPath = "data/txt/playerdata/stage01.csv";

void SetUp() { PlayerManager::GetInstance().CreatePlayer(); }

void Read(std::size_t) {
    MapBase map;
    map.LoadPlayerData(kPlayerLinesPath);
    PlayerManager::GetInstance().ApplyCsvLine(map.GetPlayerLine(), kPlayerLinesPath, 1);
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{kPlayerLinesPath, {"data/txt/playerdata"}, SetUp, Read, true};
    return reader;
}
