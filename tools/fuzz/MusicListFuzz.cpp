// Feeds arbitrary text to the reader of a world's music list (entries path:key), then plays each key the game
// plays, with the sound device open and one small sound to name (data/Sound/BGM/seed.wav).
#include "ReaderHarness.h"
#include "tests/support/RiffBytes.h"

#include "engine/music/SoundRegistry.h"
#include "engine/sound/SoundManager.h"

namespace {

void SetUp() {
    riffbytes::WriteFile("data/Sound/BGM/seed.wav", riffbytes::MonoWav(64));
    SoundManager::GetInstance().Init(nullptr);
}

void Read(std::size_t) {
    SoundRegistry& music = SoundRegistry::GetInstance();
    music.Load("Game");
    for (const char* key : {"titlebgm", "gamebgm", "bossbgm"}) music.Play(key);
    music.Clear();
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{
        "data/txt/BGM/GameBGM.txt", {"data/txt/BGM", "data/Sound/BGM"}, SetUp, Read};
    return reader;
}
