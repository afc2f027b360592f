// Feeds arbitrary bytes to the mission text reader as stage 1's mission file.
#include "FuzzScratch.h"
#include "ReaderHarness.h"

#include "combat/interfaces/GameInfo.h"

namespace {

void SetUp() { GameInfo::GetInstance().stageKey = "stage01"; }

void Read(std::size_t size) {
    GameInfo& info = GameInfo::GetInstance();
    info.missionText.clear();
    info.LoadMissionText();
    fuzz::Require(info.missionText.size() <= size, "the mission text is longer than its file");
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{"data/txt/mission/mission01.txt", {"data/txt/mission"}, SetUp, Read};
    return reader;
}
