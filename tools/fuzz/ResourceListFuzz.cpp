// Feeds arbitrary text to the reader of the resource lists a world preloads, read as a mesh, a texture and a
// sound list in turn. One small sound exists (data/Sound/SE/seed.wav, with the sound device open), so that an
// entry naming it is loaded with the copies and flag the entry asks for.
#include "FuzzScratch.h"
#include "tests/support/RiffBytes.h"

#include "engine/resource/ResourceManager.h"
#include "engine/sound/SoundManager.h"
#include "scene/ResourceLists.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kListPath = "data/txt/GameSoundDataPath.txt";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/txt", "data/Sound/SE"});
    riffbytes::WriteFile("data/Sound/SE/seed.wav", riffbytes::MonoWav(64));
    SoundManager::GetInstance().Init(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(kListPath, fuzz::Bytes(data, size));
    PreloadMeshList(kListPath);
    PreloadTextureList(kListPath);
    PreloadSoundList(kListPath);
    ResourceManager::GetInstance().Clear();
    return 0;
}
