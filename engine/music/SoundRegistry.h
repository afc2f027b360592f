// The named music of the current world: keys ("titlebgm", "gamebgm", "bossbgm") mapped to sounds of the
// resource cache, read from the scene's music list data/txt/BGM/<scene>BGM.txt (entries "path:key").
// The registry only refers to the sounds; the cache owns them, and a world release clears both.
#pragma once

#include <map>
#include <string>

class Sound;

class SoundRegistry {
public:
    static SoundRegistry& GetInstance();

    // Registers the sounds of the scene's music list; a missing list registers nothing. A missing list, an
    // entry that is not path:key and a list without entries are warned of, naming the list.
    void Load(const std::string& sceneName);
    // Starts the key's sound looping; an unknown key or a sound that failed to load plays nothing, and a key the
    // list does not hold is warned of once, naming the list.
    void Play(const std::string& key);
    void Clear();

    // The sound registered under `key`, or null.
    Sound* GetSound(const std::string& key) const;
    const std::map<std::string, Sound*>& GetSounds() const { return sounds_; }

    SoundRegistry(const SoundRegistry&) = delete;
    SoundRegistry& operator=(const SoundRegistry&) = delete;

private:
    SoundRegistry() = default;

    std::map<std::string, Sound*> sounds_;  // null where the file could not be loaded
    std::string listPath_;                  // the list of the last Load, empty after Clear
};
