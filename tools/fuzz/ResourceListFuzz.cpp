// Feeds arbitrary text to the reader of the resource lists a world preloads, read as a mesh, a texture and a
// sound list in turn. One small sound exists (data/Sound/SE/seed.wav, with the sound device open), so that an
// entry naming it is loaded with the copies and flag the entry asks for.
#include "ReaderHarness.h"
#include "tests/support/RiffBytes.h"

#include "engine/resource/ResourceManager.h"
#include "engine/sound/SoundManager.h"
#include "scene/ResourceLists.h"

namespace {

constexpr const char* kListPath = "data/txt/GameSoundDataPath.txt";

void SetUp() {
    riffbytes::WriteFile("data/Sound/SE/seed.wav", riffbytes::MonoWav(64));
    SoundManager::GetInstance().Init(nullptr);
}

void Read(std::size_t) {
    PreloadMeshList(kListPath);
    PreloadTextureList(kListPath);
    PreloadSoundList(kListPath);
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{kListPath, {"data/txt", "data/Sound/SE"}, SetUp, Read};
    return reader;
}
