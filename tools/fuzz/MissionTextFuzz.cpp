// Feeds arbitrary bytes to the mission text reader as stage 1's mission file.
#include "FuzzScratch.h"

#include "combat/GameInfo.h"

#include <cstddef>
#include <cstdint>

namespace {

// Each input is written out as a real file, read back through the shared GameInfo, and checked for
// yielding no more than it held.
constexpr const char* kMissionTextPath = "data/txt/mission/mission01.txt";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/txt/mission"});
    GameInfo::GetInstance().stageKey = "stage01";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(kMissionTextPath, fuzz::Bytes(data, size));
    GameInfo& info = GameInfo::GetInstance();
    // GameInfo outlives the call, so the previous input's text must go first.
    info.missionText.clear();
    info.LoadMissionText();
    fuzz::Require(info.missionText.size() <= size, "the mission text is longer than its file");
    return 0;
}
