// The music registry and its list files.
#include "engine/music/SoundRegistry.h"

#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/util/DataFile.h"
#include "engine/util/SplitString.h"
#include "platform/log/Log.h"

#include <optional>
#include <vector>

SoundRegistry& SoundRegistry::GetInstance() {
    static SoundRegistry instance;
    return instance;
}

void SoundRegistry::Load(const std::string& sceneName) {
    const std::string path = "data/txt/BGM/" + sceneName + "BGM.txt";
    // Stored before the read, so that after a failed load Play can still name the list in its
    // warning.
    listPath_ = path;
    std::string why;
    const std::optional<std::vector<DataEntry>> entries = ReadDataEntries(path, &why);
    if (!entries) {
        WarnOfData("engine", path, 0, "the music list cannot be read (%s): the world plays no music", why.c_str());
        return;
    }
    std::size_t registered = 0;
    std::vector<std::string> fields;
    for (const DataEntry& entry : *entries) {
        SplitString(fields, entry.text, ":");
        // The first field is the path and the second the key; further fields are ignored.
        if (fields.size() < 2) {
            WarnOfData("engine", path, entry.line, "\"%s\" is not path:key: ignored", Printable(entry.text).c_str());
            continue;
        }
        Sound* sound = ResourceManager::GetInstance().GetSound(1, false, fields[0]);
        // A sound that failed to load is stored as null and still counts as registered. emplace
        // keeps the first entry of a duplicate key, including one left by an earlier Load, because
        // Load does not empty the map.
        sounds_.emplace(fields[1], sound);
        ++registered;
    }
    if (registered == 0) WarnOfData("engine", path, 0, "the music list names no music: the world plays none");
}

void SoundRegistry::Play(const std::string& key) {
    // Tests for the key itself, since GetSound returns null both for an unlisted key and for a
    // listed sound that did not load; only the unlisted key is warned of here.
    if (sounds_.count(key) == 0) {
        // Said once per list and key: a scene asks for its music again at every return to it.
        plat::LogOnce(plat::LogLevel::Warning, "engine", "music:" + listPath_ + ":" + key,
                      "the music list %s has no \"%s\": that music stays silent",
                      listPath_.empty() ? "(none loaded)" : listPath_.c_str(), key.c_str());
        return;
    }
    Sound* sound = GetSound(key);
    if (sound != nullptr) {
        sound->Play(Sound::kPlayLooping, plat::Vec3{});
    }
}

void SoundRegistry::Clear() {
    // Drops only the pointers; the sounds stay in the resource cache until that is cleared.
    sounds_.clear();
    listPath_.clear();
}

Sound* SoundRegistry::GetSound(const std::string& key) const {
    const auto found = sounds_.find(key);
    return found != sounds_.end() ? found->second : nullptr;
}
