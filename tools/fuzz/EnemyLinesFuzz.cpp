// Feeds arbitrary text to the reader of a stage's enemy file, then makes an enemy of each row it kept, as the
// stage scripts hand them out. At most kRowsMade rows are made per input: making one reads its vehicle's files,
// and a long input would otherwise spend the run in those lookups instead of in the row reader.
#include "FuzzScratch.h"
#include "ReaderHarness.h"

#include "combat/enemies/EnemyManager.h"
#include "map/MapBase.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kEnemyLinesPath = "data/txt/enemydata/stage01.csv";
constexpr std::size_t kRowsMade = 16;

void Read(std::size_t) {
    {
        MapBase map;
        map.LoadEnemyData(kEnemyLinesPath);
        const std::vector<std::string> rows = map.GetEnemyLines();
        const std::size_t made = std::min(rows.size(), kRowsMade);
        for (std::size_t i = 0; i < made; ++i) {
            EnemyManager::GetInstance().AddFromCsvLine(rows[i], kEnemyLinesPath, static_cast<int>(i) + 1);
        }
        fuzz::Require(EnemyManager::GetInstance().GetSpawnList().size() <= made, "a row made more than one enemy");
    }
    EnemyManager::GetInstance().Clear();
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{kEnemyLinesPath, {"data/txt/enemydata"}, nullptr, Read};
    return reader;
}
