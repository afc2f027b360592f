// GameInfo: see the header.
#include "combat/GameInfo.h"

#include <map>
#include <optional>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/os/FileSystem.h"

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
    // A key outside the table returns without a warning, before any file is touched.
    if (found == files.end()) return;
    const std::optional<std::string> bytes = plat::ReadWholeFile(found->second);
    if (!bytes) {
        plat::LogWarning("combat", "%s cannot be read: the mission text stays as it was", found->second.c_str());
        return;
    }
    // Every entry replaces the text, so the file's last entry is the mission text.
    std::istringstream entries(*bytes);
    bool read = false;
    // Reading with >> splits at white space, so a text with blanks counts as several entries:
    // "hold the bridge" leaves only "bridge".
    for (std::string entry; entries >> entry;) {
        missionText = entry;
        read = true;
    }
    // A file of white space alone also ends here, since the loop then finds no entry.
    if (!read)
        plat::LogWarning("combat", "%s holds no mission text: the mission text stays as it was", found->second.c_str());
}
