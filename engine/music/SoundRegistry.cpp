// The music registry and its list files.
#include "engine/music/SoundRegistry.h"

#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/util/SplitString.h"
#include "platform/os/FileSystem.h"

#include <optional>
#include <sstream>
#include <vector>

SoundRegistry& SoundRegistry::GetInstance() {
    static SoundRegistry instance;
    return instance;
}

void SoundRegistry::Load(const std::string& sceneName) {
    const std::optional<std::string> text = plat::ReadWholeFile("data/txt/BGM/" + sceneName + "BGM.txt");
    if (!text) {
        return;
    }
    std::istringstream entries(*text);
    std::string entry;
    while (entries >> entry) {
        std::vector<std::string> fields;
        SplitString(fields, entry, ":");
        if (fields.size() < 2) {
            continue;
        }
        Sound* sound = ResourceManager::GetInstance().GetSound(1, false, fields[0]);
        sounds_.emplace(fields[1], sound);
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
