// The worlds' resource lists.
#include "scene/ResourceLists.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/resource/ResourceManager.h"
#include "engine/util/SplitString.h"
#include "platform/log/Log.h"
#include "platform/os/FileSystem.h"
#include "scene/MenuButtonList.h"

namespace {

// The decimal number at the start of `text` as strtol reads it; nothing without digits or outside 32 bits.
std::optional<std::int32_t> LeadingInt32(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::vector<std::string> ReadListEntries(const std::string& path) {
    std::vector<std::string> entries;
    const std::optional<std::string> text = plat::ReadWholeFile(path);
    if (!text) return entries;
    std::istringstream stream(*text);
    std::string entry;
    while (stream >> entry) entries.push_back(entry);
    return entries;
}

std::optional<SOUND_LIST_ENTRY> ParseSoundListEntry(const std::string& entry) {
    std::vector<std::string> fields;
    SplitString(fields, entry, ":");
    if (fields.size() < 3) return std::nullopt;
    const std::optional<std::int32_t> count = LeadingInt32(fields[1]);
    if (!count || *count < 1) return std::nullopt;
    return SOUND_LIST_ENTRY{fields[0], static_cast<std::uint32_t>(*count), fields[2] == "TRUE"};
}

void PreloadMeshList(const std::string& path) {
    for (const std::string& mesh : ReadListEntries(path)) ResourceManager::GetInstance().LoadMesh(mesh);
}

void PreloadTextureList(const std::string& path) {
    for (const std::string& texture : ReadListEntries(path)) ResourceManager::GetInstance().GetTexture(texture);
}

void PreloadSoundList(const std::string& path) {
    for (const std::string& entry : ReadListEntries(path)) {
        const std::optional<SOUND_LIST_ENTRY> sound = ParseSoundListEntry(entry);
        if (!sound) {
            plat::LogWarning("scene", "%s: \"%s\" is not path:copies:flag with at least one copy; skipped",
                             path.c_str(), entry.c_str());
            continue;
        }
        ResourceManager::GetInstance().LoadSound(sound->path, sound->copyCount, sound->is3D);
    }
}

void ReleaseCachedResources() {
    ResourceManager::GetInstance().Clear();
    MenuButtonList::GetInstance().SetClickSound(nullptr);
}
