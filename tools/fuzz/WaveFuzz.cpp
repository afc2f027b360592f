// Feeds arbitrary bytes to the game's sound loading as a WAV file: the RIFF chunks, the format, the data chunk
// into a buffer of the sound device (OpenAL's, which needs no sound card with ALSOFT_DRIVERS=null), and the
// copies made of it.
#include "ReaderHarness.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

#include <cstdint>

namespace {

constexpr const char* kWavePath = "data/Sound/SE/fuzz.wav";
constexpr std::uint32_t kCopies = 2;

void SetUp() { SoundManager::GetInstance().Init(nullptr); }

void Read(std::size_t) {
    Sound sound;
    sound.Load(kCopies, true, kWavePath);
}

}  // namespace

const fuzz::DataFileReader& FuzzedReader() {
    static const fuzz::DataFileReader reader{kWavePath, {"data/Sound/SE"}, SetUp, Read};
    return reader;
}
