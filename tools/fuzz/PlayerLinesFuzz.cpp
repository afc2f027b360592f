// Feeds arbitrary text to the reader of a stage's player start file, then places the player by the line the
// file gave, as a stage's loading does. The player is made once: making it reads nothing of the input.
#include "FuzzScratch.h"

#include "combat/PlayerManager.h"
#include "map/MapBase.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kPlayerLinesPath = "data/txt/playerdata/stage01.csv";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/txt/playerdata"});
    PlayerManager::GetInstance().CreatePlayer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(kPlayerLinesPath, fuzz::Bytes(data, size));
    {
        MapBase map;
        map.LoadPlayerData(kPlayerLinesPath);
        PlayerManager::GetInstance().ApplyCsvLine(map.GetPlayerLine());
    }
    return 0;
}
