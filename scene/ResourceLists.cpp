// The worlds' resource lists.
#include "scene/ResourceLists.h"

#include <utility>

#include "engine/resource/ResourceManager.h"
#include "engine/util/DataFile.h"
#include "engine/util/SplitString.h"

namespace {

// No more copies of one sound than the sound device plays at once: a damaged count must not make billions.
constexpr std::uint32_t kMaxSoundCopies = 256;

void WarnOfSkippedEntry(const std::string& path, const DataEntry& entry, const char* kind) {
    // The text goes through Printable because a damaged list may hold bytes that do not belong in
    // a log line.
    WarnOfData("scene", path, entry.line, "the %s \"%s\" does not load: skipped", kind, Printable(entry.text).c_str());
}

// The colon is the separator, so a path must not contain one: "C:/a.wav:2:TRUE" would offer
// "/a.wav" as its copy count and be rejected. Splitting is kept apart from parsing so that
// PreloadSoundList can also check the raw flag.
std::vector<std::string> SoundEntryFields(const std::string& entry) {
    std::vector<std::string> fields;
    SplitString(fields, entry, ":");
    return fields;
}

std::optional<SOUND_LIST_ENTRY> SoundEntryFromFields(const std::vector<std::string>& fields) {
    // Guards the indexing below. Fields after the third are ignored.
    if (fields.size() < 3) return std::nullopt;
    const std::optional<std::int32_t> count = ReadInteger(fields[1]);
    // Tested while still signed: cast to unsigned, -1 would become 4294967295 copies.
    if (!count || *count < 1) return std::nullopt;
    return SOUND_LIST_ENTRY{fields[0], static_cast<std::uint32_t>(*count), fields[2] == "TRUE"};
}

// Whether a sound-list entry's third field is one of the two flags the lists use.
bool HasPlainFlag(const std::vector<std::string>& fields) {
    // The comparison is case-sensitive, as in SoundEntryFromFields: "true" gives a plain sound,
    // and this check lets the caller warn of it.
    return fields.size() >= 3 && (fields[2] == "TRUE" || fields[2] == "FALSE");
}

}  // namespace

// Both an unreadable and an empty list come back as an empty vector, so the preloads need no error
// path; only the warnings tell the two apart.
std::vector<DataEntry> ReadListEntries(const std::string& path) {
    std::string why;
    std::optional<std::vector<DataEntry>> entries = ReadDataEntries(path, &why);
    if (!entries) {
        WarnOfData("scene", path, 0, "the resource list cannot be read (%s): nothing is preloaded from it",
                   why.c_str());
        return {};
    }
    if (entries->empty()) WarnOfData("scene", path, 0, "the resource list lists nothing");
    // The vector sits inside the optional, so without the move the return would copy it.
    return std::move(*entries);
}

std::optional<SOUND_LIST_ENTRY> ParseSoundListEntry(const std::string& entry) {
    return SoundEntryFromFields(SoundEntryFields(entry));
}

void PreloadMeshList(const std::string& path) {
    for (const DataEntry& mesh : ReadListEntries(path))
        if (!ResourceManager::GetInstance().LoadMesh(mesh.text)) WarnOfSkippedEntry(path, mesh, "mesh");
}

// GetTexture loads on demand; the call is made for its effect on the cache, and the pointer is
// only tested for null.
void PreloadTextureList(const std::string& path) {
    for (const DataEntry& texture : ReadListEntries(path))
        if (!ResourceManager::GetInstance().GetTexture(texture.text)) WarnOfSkippedEntry(path, texture, "texture");
}

// Only a malformed entry or a failed load loses the sound. An odd flag or too high a count is
// warned of and the sound still loads: "a.wav:1000:yes" becomes 256 plain copies with two
// warnings.
void PreloadSoundList(const std::string& path) {
    for (const DataEntry& entry : ReadListEntries(path)) {
        const std::string text = Printable(entry.text);
        const std::vector<std::string> fields = SoundEntryFields(entry.text);
        const std::optional<SOUND_LIST_ENTRY> sound = SoundEntryFromFields(fields);
        if (!sound) {
            WarnOfData("scene", path, entry.line, "\"%s\" is not path:copies:flag with at least one copy; skipped",
                       text.c_str());
            continue;
        }
        if (!HasPlainFlag(fields)) {
            WarnOfData("scene", path, entry.line, "\"%s\" ends in neither TRUE nor FALSE: the sound is not positional",
                       text.c_str());
        }
        std::uint32_t copies = sound->copyCount;
        if (copies > kMaxSoundCopies) {
            WarnOfData("scene", path, entry.line, "\"%s\" asks for %u copies: %u are made", text.c_str(), copies,
                       kMaxSoundCopies);
            copies = kMaxSoundCopies;
        }
        if (!ResourceManager::GetInstance().LoadSound(sound->path, copies, sound->is3D))
            WarnOfSkippedEntry(path, {sound->path, entry.line}, "sound");
    }
}
