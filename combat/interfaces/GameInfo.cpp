/*
 * Looks the stage key up in a fixed table of paths and assigns the mission text as the very last
 * step, so every early return leaves the previous text whole.
 */
#include "combat/interfaces/GameInfo.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/util/DataFile.h"

GameInfo& GameInfo::GetInstance() {
    static GameInfo instance;
    return instance;
}

void GameInfo::LoadMissionText() {
    static const std::map<std::string, std::string> files{
        {"stage01", "data/txt/mission/mission01.txt"},
        {"stage02", "data/txt/mission/mission02.txt"},
        {"stage03", "data/txt/mission/mission03.txt"},
    };
    const auto found = files.find(stageKey);
    // An unknown key returns without a warning, unlike an unreadable or empty file.
    if (found == files.end()) return;
    const std::string& path = found->second;
    std::string why;
    const std::optional<std::vector<DataEntry>> entries = ReadDataEntries(path, &why);
    if (!entries) {
        WarnOfData("combat", path, 0, "cannot be read (%s): the mission text stays as it was", why.c_str());
        return;
    }
    // Every entry replaces the text, so the file's last entry is the mission text.
    if (entries->empty()) {
        WarnOfData("combat", path, 0, "holds no mission text: the mission text stays as it was");
        return;
    }
    // back() requires a non-empty list, which the test above ensures; entries A, B, C leave C.
    missionText = entries->back().text;
}
