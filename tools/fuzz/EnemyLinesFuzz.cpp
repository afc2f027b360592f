// Feeds arbitrary text to the reader of a stage's enemy file, then makes an enemy of each row it kept, as the
// stage scripts hand them out. At most kRowsMade rows are made per input: making one reads its vehicle's files,
// and a long input would otherwise spend the run in those lookups instead of in the row reader.
#include "FuzzScratch.h"

#include "combat/EnemyManager.h"
#include "engine/resource/ResourceManager.h"
#include "map/MapBase.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kEnemyLinesPath = "data/txt/enemydata/stage01.csv";
constexpr std::size_t kRowsMade = 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/txt/enemydata"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(kEnemyLinesPath, fuzz::Bytes(data, size));
    {
        MapBase map;
        map.LoadEnemyData(kEnemyLinesPath);
        const auto& rows = map.GetEnemyLines();
        const std::size_t made = std::min(rows.size(), kRowsMade);
        for (std::size_t i = 0; i < made; ++i) EnemyManager::GetInstance().AddFromCsvLine(rows[i]);
        fuzz::Require(EnemyManager::GetInstance().GetSpawnList().size() <= made, "a row made more than one enemy");
    }
    EnemyManager::GetInstance().Clear();
    ResourceManager::GetInstance().Clear();
    return 0;
}
