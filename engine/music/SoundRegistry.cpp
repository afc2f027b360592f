// The music registry and its list files.
#include "engine/music/SoundRegistry.h"

#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/util/SplitString.h"
#include "platform/log/Log.h"
#include "platform/os/FileSystem.h"

#include <optional>
#include <sstream>
#include <vector>

SoundRegistry& SoundRegistry::GetInstance() {
    static SoundRegistry instance;
    return instance;
}

void SoundRegistry::Load(const std::string& sceneName) {
    const std::string path = "data/txt/BGM/" + sceneName + "BGM.txt";
    std::string why;
    const std::optional<std::string> text = plat::ReadWholeFile(path, &why);
    if (!text) {
        plat::LogWarning("engine", "the music list %s cannot be read (%s): the world plays no music", path.c_str(),
                         why.c_str());
        return;
    }
    std::istringstream entries(*text);
    std::string entry;
    std::size_t registered = 0;
    while (entries >> entry) {
        std::vector<std::string> fields;
        SplitString(fields, entry, ":");
        if (fields.size() < 2) {
            plat::LogWarning("engine", "the music list %s: \"%s\" is not path:key: ignored", path.c_str(),
                             entry.c_str());
            continue;
        }
        Sound* sound = ResourceManager::GetInstance().GetSound(1, false, fields[0]);
        sounds_.emplace(fields[1], sound);
        ++registered;
    }
    if (registered == 0) {
        plat::LogWarning("engine", "the music list %s names no music: the world plays none", path.c_str());
    }
}

void SoundRegistry::Play(const std::string& key) {
    Sound* sound = GetSound(key);
    if (sound != nullptr) {
        sound->Play(Sound::kPlayLooping, plat::Vec3{});
    }
}

void SoundRegistry::Clear() { sounds_.clear(); }

Sound* SoundRegistry::GetSound(const std::string& key) const {
    const auto found = sounds_.find(key);
    return found != sounds_.end() ? found->second : nullptr;
}
