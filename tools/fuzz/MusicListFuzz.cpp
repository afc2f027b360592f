// Feeds arbitrary text to the reader of a world's music list (entries path:key), then plays each key the game
// plays, with the sound device open and one small sound to name (data/Sound/BGM/seed.wav).
#include "FuzzScratch.h"
#include "tests/support/RiffBytes.h"

#include "engine/music/SoundRegistry.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/SoundManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/txt/BGM", "data/Sound/BGM"});
    riffbytes::WriteFile("data/Sound/BGM/seed.wav", riffbytes::MonoWav(64));
    SoundManager::GetInstance().Init(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile("data/txt/BGM/GameBGM.txt", fuzz::Bytes(data, size));
    SoundRegistry& music = SoundRegistry::GetInstance();
    music.Load("Game");
    for (const char* key : {"titlebgm", "gamebgm", "bossbgm"}) music.Play(key);
    music.Clear();
    ResourceManager::GetInstance().Clear();
    return 0;
}
