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

// No more copies of one sound than the sound device plays at once: a damaged count must not make billions.
constexpr std::uint32_t kMaxSoundCopies = 256;

void WarnOfSkippedEntry(const std::string& path, const std::string& entry, const char* kind) {
    plat::LogWarning("scene", "%s: the %s \"%s\" does not load: skipped", path.c_str(), kind, entry.c_str());
}

std::vector<std::string> SoundEntryFields(const std::string& entry) {
    std::vector<std::string> fields;
    SplitString(fields, entry, ":");
    return fields;
}

std::optional<SOUND_LIST_ENTRY> SoundEntryFromFields(const std::vector<std::string>& fields) {
    if (fields.size() < 3) return std::nullopt;
    const std::optional<std::int32_t> count = LeadingInt32(fields[1]);
    if (!count || *count < 1) return std::nullopt;
    return SOUND_LIST_ENTRY{fields[0], static_cast<std::uint32_t>(*count), fields[2] == "TRUE"};
}

// Whether a sound-list entry's third field is one of the two flags the lists use.
bool HasPlainFlag(const std::vector<std::string>& fields) {
    return fields.size() >= 3 && (fields[2] == "TRUE" || fields[2] == "FALSE");
}

}  // namespace

std::vector<std::string> ReadListEntries(const std::string& path) {
    std::vector<std::string> entries;
    std::string why;
    const std::optional<std::string> text = plat::ReadWholeFile(path, &why);
    if (!text) {
        plat::LogWarning("scene", "the resource list %s cannot be read (%s): nothing is preloaded from it",
                         path.c_str(), why.c_str());
        return entries;
    }
    std::istringstream stream(*text);
    std::string entry;
    while (stream >> entry) entries.push_back(entry);
    if (entries.empty()) plat::LogWarning("scene", "the resource list %s lists nothing", path.c_str());
    return entries;
}

std::optional<SOUND_LIST_ENTRY> ParseSoundListEntry(const std::string& entry) {
    return SoundEntryFromFields(SoundEntryFields(entry));
}

void PreloadMeshList(const std::string& path) {
    for (const std::string& mesh : ReadListEntries(path))
        if (!ResourceManager::GetInstance().LoadMesh(mesh)) WarnOfSkippedEntry(path, mesh, "mesh");
}

void PreloadTextureList(const std::string& path) {
    for (const std::string& texture : ReadListEntries(path))
        if (!ResourceManager::GetInstance().GetTexture(texture)) WarnOfSkippedEntry(path, texture, "texture");
}

void PreloadSoundList(const std::string& path) {
    for (const std::string& entry : ReadListEntries(path)) {
        const std::vector<std::string> fields = SoundEntryFields(entry);
        const std::optional<SOUND_LIST_ENTRY> sound = SoundEntryFromFields(fields);
        if (!sound) {
            plat::LogWarning("scene", "%s: \"%s\" is not path:copies:flag with at least one copy; skipped",
                             path.c_str(), entry.c_str());
            continue;
        }
        if (!HasPlainFlag(fields)) {
            plat::LogWarning("scene", "%s: \"%s\" ends in neither TRUE nor FALSE: the sound is not positional",
                             path.c_str(), entry.c_str());
        }
        std::uint32_t copies = sound->copyCount;
        if (copies > kMaxSoundCopies) {
            plat::LogWarning("scene", "%s: \"%s\" asks for %u copies: %u are made", path.c_str(), entry.c_str(), copies,
                             kMaxSoundCopies);
            copies = kMaxSoundCopies;
        }
        if (!ResourceManager::GetInstance().LoadSound(sound->path, copies, sound->is3D))
            WarnOfSkippedEntry(path, sound->path, "sound");
    }
}
