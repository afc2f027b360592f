// Every generated WAV loads through the game's own WAV reader as mono 16-bit PCM at 44100 Hz (sound buffers are
// made with 3D control, which only mono allows), at the length its use requires.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/WaveReader.h"
#include "MediaSupport.h"
#include "platform/riff/RiffFile.h"

namespace {

struct WaveCase {
    const char* path;
    float shortest;  // seconds
    float longest;
    friend void PrintTo(const WaveCase& wave, std::ostream* out) { *out << wave.path; }
};

struct LoadedWave {
    bool loaded = false;
    plat::WaveFormat format;
    std::vector<int16_t> samples;
    float Seconds() const { return static_cast<float>(samples.size()) / 44100.0f; }
};

// Reads the file the way a sound buffer is filled: the format first, then the "data" chunk inside the RIFF chunk.
LoadedWave ReadWave(const std::string& path) {
    LoadedWave wave;
    plat::RiffFile file;
    if (!file.Open(path, 16384, WaveReader::kLargestFile)) return wave;
    plat::RiffChunk riff;
    std::unique_ptr<plat::WaveFormat> format;
    if (!WaveReader::ReadFormat(file, riff, format)) return wave;
    wave.format = *format;
    file.Seek(static_cast<long>(riff.dataOffset) + 4, plat::SeekFrom::Start);
    plat::RiffChunk data;
    data.id = plat::MakeFourCC('d', 'a', 't', 'a');
    if (!file.Descend(data, &riff, plat::RiffSearch::ChunkId)) return wave;
    std::vector<std::byte> bytes(data.size);
    std::uint32_t read = 0;
    if (!WaveReader::Read(file, data.size, bytes.data(), data, read) || read != bytes.size()) return wave;
    WaveReader::Close(file, format);
    wave.samples.resize(bytes.size() / 2);
    std::memcpy(wave.samples.data(), bytes.data(), wave.samples.size() * 2);
    wave.loaded = true;
    return wave;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

std::string WaveName(const ::testing::TestParamInfo<WaveCase>& info) { return media_test::FileStem(info.param.path); }

class MediaSound : public ::testing::TestWithParam<WaveCase> {};

TEST_P(MediaSound, LoadsAsMonoPcmOfItsLength) {
    const LoadedWave wave = ReadWave(GetParam().path);
    ASSERT_TRUE(wave.loaded);
    EXPECT_EQ(wave.format.formatTag, plat::kWaveFormatPcm);
    EXPECT_EQ(wave.format.channels, 1);
    EXPECT_EQ(wave.format.samplesPerSecond, 44100u);
    EXPECT_EQ(wave.format.bitsPerSample, 16);
    EXPECT_EQ(wave.format.blockAlign, 2);
    EXPECT_EQ(wave.format.averageBytesPerSecond, 88200u);
    EXPECT_GE(wave.Seconds(), GetParam().shortest);
    EXPECT_LE(wave.Seconds(), GetParam().longest);
    // Loud enough to be heard, never clipped flat.
    EXPECT_GT(Peak(wave.samples), 20000);
    EXPECT_LT(Peak(wave.samples), 32767);
}

// The boss klaxon plays every 58 frames of 16 ms with a single copy: it must end before the next play (0.928 s)
// or every repeat is dropped.
INSTANTIATE_TEST_SUITE_P(Effects, MediaSound,
                         ::testing::Values(WaveCase{"data/Sound/SE/Turret06.wav", 0.05f, 0.25f},
                                           WaveCase{"data/Sound/SE/TankBullet.wav", 1.0f, 1.4f},
                                           WaveCase{"data/Sound/SE/LandingTankBullet.wav", 1.3f, 1.7f},
                                           WaveCase{"data/Sound/SE/Explotion01.wav", 1.5f, 2.5f},
                                           WaveCase{"data/Sound/SE/Explotion02.wav", 1.5f, 2.5f},
                                           WaveCase{"data/Sound/SE/Explotion03.wav", 1.5f, 2.5f},
                                           WaveCase{"data/Sound/SE/Warning.wav", 0.5f, 0.9279f},
                                           WaveCase{"data/Sound/SE/Button05.wav", 0.02f, 0.15f}),
                         WaveName);

INSTANTIATE_TEST_SUITE_P(Music, MediaSound,
                         ::testing::Values(WaveCase{"data/Sound/BGM/Title.wav", 55.0f, 65.0f},
                                           WaveCase{"data/Sound/BGM/Game.wav", 55.0f, 65.0f},
                                           WaveCase{"data/Sound/BGM/Boss.wav", 40.0f, 50.0f}),
                         WaveName);

// Every sound buffer is made with 3D control, music included: each file must load as a positional sound.
TEST_P(MediaSound, LoadsAsAPositionalGameSound) {
    SoundManager::GetInstance().Init(nullptr);
    {
        Sound sound;
        EXPECT_TRUE(sound.Load(2, true, GetParam().path));
    }
    SoundManager::GetInstance().Release();
}

// A one-shot effect starts and stops at silence: no click when it is played or cut.
TEST(MediaSoundEffects, StartAndEndAtSilence) {
    for (const char* path :
         {"data/Sound/SE/Turret06.wav", "data/Sound/SE/TankBullet.wav", "data/Sound/SE/LandingTankBullet.wav",
          "data/Sound/SE/Explotion01.wav", "data/Sound/SE/Explotion02.wav", "data/Sound/SE/Explotion03.wav",
          "data/Sound/SE/Warning.wav", "data/Sound/SE/Button05.wav"}) {
        const LoadedWave wave = ReadWave(path);
        ASSERT_TRUE(wave.loaded) << path;
        EXPECT_LT(std::abs(wave.samples.front()), 200) << path;
        EXPECT_LT(std::abs(wave.samples.back()), 200) << path;
    }
}

struct LoopCase {
    const char* path;
    int beatsPerMinute;
};

// Music loops a whole number of 4/4 bars, and the jump from the last sample back to the first is no bigger than
// the ordinary sample-to-sample steps of the music itself (a cut-off reverb tail or a restarted note would be).
TEST(MediaMusic, LoopsAreWholeBarsWithoutASeam) {
    for (const LoopCase& loop : {LoopCase{"data/Sound/BGM/Title.wav", 80}, LoopCase{"data/Sound/BGM/Game.wav", 120},
                                 LoopCase{"data/Sound/BGM/Boss.wav", 140}}) {
        SCOPED_TRACE(loop.path);
        const LoadedWave wave = ReadWave(loop.path);
        ASSERT_TRUE(wave.loaded);
        const size_t samplesPerBar = 44100u * 60u * 4u / static_cast<size_t>(loop.beatsPerMinute);
        EXPECT_EQ(wave.samples.size() % samplesPerBar, 0u);
        std::vector<int> steps;
        for (size_t i = 0; i + 1 < wave.samples.size(); ++i)
            steps.push_back(std::abs(wave.samples[i + 1] - wave.samples[i]));
        std::sort(steps.begin(), steps.end());
        const int typicalLargeStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(wave.samples.front() - wave.samples.back()), typicalLargeStep);
        // The end is not faded to silence (a fade would pump at every loop).
        int endLevel = 0;
        for (size_t i = wave.samples.size() - 4410; i < wave.samples.size(); ++i)
            endLevel = std::max(endLevel, std::abs(static_cast<int>(wave.samples[i])));
        EXPECT_GT(endLevel, 2000);
    }
}

}  // namespace
