// Feeds arbitrary bytes to the game's sound loading as a WAV file: the RIFF chunks, the format, the data chunk
// into a buffer of the sound device (OpenAL's, which needs no sound card with ALSOFT_DRIVERS=null), and the
// copies made of it.
#include "FuzzScratch.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kWavePath = "data/Sound/SE/fuzz.wav";
constexpr std::uint32_t kCopies = 2;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({"data/Sound/SE"});
    SoundManager::GetInstance().Init(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(kWavePath, fuzz::Bytes(data, size));
    Sound sound;
    sound.Load(kCopies, true, kWavePath);
    return 0;
}
