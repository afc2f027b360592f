// Sound pools: loading WAV files into copies, overlapping plays, and where they are heard.
#include "SoundFixture.h"
#include "tests/support/ScratchFolder.h"

#include "engine/sound/Sound.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

using namespace riffbytes;

// Loads sounds from WAV files built byte by byte and checks what is refused, how copies are taken
// and freed, and what reaches the mix. A test writes a file, loads it into a Sound with a copy
// count and a positional flag, plays it, and calls Render() to advance the loopback device and
// measure each channel. Time passes for a playing copy through these renders, so plays without one
// between them overlap. The last test leaves the fixture aside and runs in a child process without
// a device.
constexpr std::size_t kTenthSecond = 4410;

// Takes the chunks as given, so a case can leave one out, reorder them or malform one inside a
// valid RIFF form.
Bytes WavWith(const Bytes& inner) { return Form("RIFF", "WAVE", inner); }

Bytes Fmt() { return Chunk("fmt ", PcmFormat(1, 44100, 16)); }

class SoundTest : public SoundFixture {};

TEST_F(SoundTest, MalformedWavFilesFailToLoad) {
    Bytes riffx = MonoWav(kTenthSecond);
    // Turns "RIFF" into "RIFX", the big-endian variant of the format.
    riffx[3] = 'X';
    Bytes truncated = MonoWav(kTenthSecond);
    // The chunk sizes still claim all 4410 samples, 8820 bytes, while the file ends 1000 bytes
    // earlier.
    truncated.resize(truncated.size() - 1000);
    Bytes shortFmt = PcmFormat(1, 44100, 16);
    // Cuts the last two of the 16 bytes, the bits per sample.
    shortFmt.resize(14);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Each case spoils one thing and keeps the rest well formed. In "data behind the RIFF chunk"
    // the data chunk is in the file but past the end of the form, so a search must stop at the
    // form's size, not at the file's.
    const Case cases[] = {
        {"14-byte fmt", WavWith(Concat({Chunk("fmt ", shortFmt), Chunk("data", Tone(kTenthSecond))}))},
        {"RIFX", riffx},
        {"form AVI", Form("RIFF", "AVI ", Concat({Fmt(), Chunk("data", Tone(kTenthSecond))}))},
        {"truncated data", truncated},
        {"no data chunk", WavWith(Fmt())},
        {"no fmt chunk", WavWith(Chunk("data", Tone(kTenthSecond)))},
        {"data behind the RIFF chunk", Concat({WavWith(Fmt()), Chunk("data", Tone(kTenthSecond))})},
        {"stereo", WavWith(Concat({Chunk("fmt ", PcmFormat(2, 44100, 16)), Chunk("data", Tone(kTenthSecond, 2))}))},
        {"empty data", WavWith(Concat({Fmt(), Chunk("data", {})}))},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        Sound sound;
        EXPECT_FALSE(sound.Load(1, true, Write("bad.wav", c.bytes))) << c.name;
        EXPECT_EQ(sound.GetCopyCount(), 0u) << c.name;
    }
    Sound missing;
    EXPECT_FALSE(missing.Load(1, true, (dir_ / "missing.wav").string()));
}

TEST_F(SoundTest, ADataSizeBeyondTheFileFailsBeforeAnyBufferIsMade) {
    // A 9 KB file whose "data" chunk claims 0xFFFFFFF0 bytes: the buffer would be 4 GiB.
    Bytes wav = MonoWav(kTenthSecond);
    const std::size_t sizeField = 40;  // RIFF header and form type (12), the 16-byte "fmt " chunk (24), "data"
    // Guards the offset: with another header layout the lines below would overwrite other bytes.
    ASSERT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    // Sizes are little-endian, so F0 FF FF FF reads as 0xFFFFFFF0, the 4294967280 in the warning.
    wav[sizeField] = 0xF0;
    wav[sizeField + 1] = wav[sizeField + 2] = wav[sizeField + 3] = 0xFF;
    const std::string path = Write("huge.wav", wav);
    const logcapture::LogCapture log;
    Sound sound;
    EXPECT_FALSE(sound.Load(1, false, path));
    const auto warnings = log.Containing(path);
    ASSERT_EQ(warnings.size(), 1u);
    // A failed load alone could also come from a failed allocation; this text shows that the size
    // check refused the file.
    EXPECT_NE(warnings[0].text.find("claims 4294967280 bytes, more than the file holds"), std::string::npos)
        << warnings[0].text;
}

TEST_F(SoundTest, DataIsFoundPastOddSizedAndUnknownChunks) {
    // The "fmt " chunk has 18 bytes, two more than needed, and "INAM" and "fact" hold 3 each. RIFF
    // pads odd chunks to an even length without counting the pad in the size, so a reader that
    // ignores it looks for the next chunk one byte early.
    const Bytes wav = WavWith(Concat({Chunk("fmt ", Concat({PcmFormat(1, 44100, 16), Bytes{0, 0}})),
                                      Form("LIST", "INFO", Chunk("INAM", Bytes{'x', 'y', 'z'})),
                                      Chunk("fact", Bytes{1, 2, 3}), Chunk("data", Tone(kTenthSecond))}));
    Sound sound;
    ASSERT_TRUE(sound.Load(1, false, Write("odd.wav", wav)));
    sound.Play(Sound::kPlayLooping, plat::Vec3{});
    const Energy e = Render();
    // The sums cover 4096 frames of two channels, so 1e9 is an RMS of about 349 on the 16-bit
    // scale.
    EXPECT_GT(e.left + e.right, 1e9) << "the tone itself is heard, not silence or noise";
}

TEST_F(SoundTest, CopyCountOfZeroFails) {
    Sound sound;
    // The file is valid, so the count alone causes the failure.
    EXPECT_FALSE(sound.Load(0, true, Write("a.wav", MonoWav(kTenthSecond))));
    EXPECT_EQ(sound.GetCopyCount(), 0u);
}

TEST_F(SoundTest, PlaysBeyondTheCopiesAreDropped) {
    Sound sound;
    ASSERT_TRUE(sound.Load(3, true, Write("shot.wav", MonoWav(kTenthSecond))));
    EXPECT_EQ(sound.GetPlayingCount(), 0u) << "the warm-up leaves nothing playing";
    EXPECT_EQ(PlayingSources(), 0u);
    // Nothing is rendered between the plays, so no copy can finish and the fourth finds none free.
    for (int i = 0; i < 4; ++i) {
        sound.Play(0, plat::Vec3{1.0f, 0.0f, 0.0f});
    }
    EXPECT_EQ(sound.GetPlayingCount(), 3u);
    EXPECT_EQ(PlayingSources(), 3u);
}

TEST_F(SoundTest, AFinishedCopyIsReused) {
    Sound sound;
    ASSERT_TRUE(sound.Load(1, false, Write("click.wav", MonoWav(kTenthSecond))));
    sound.Play(0, plat::Vec3{});
    sound.Play(0, plat::Vec3{});
    EXPECT_EQ(PlayingSources(), 1u);
    // Three times the sound's length, so the single copy has surely ended and is free for the next
    // play.
    Render(3 * kTenthSecond);
    EXPECT_EQ(sound.GetPlayingCount(), 0u);
    sound.Play(0, plat::Vec3{});
    EXPECT_EQ(sound.GetPlayingCount(), 1u);
    // Measures frames 1102 to 2204, well inside the 4410 samples; a copy left at its end would be
    // silent here.
    const Energy e = Render(kTenthSecond / 2);
    EXPECT_GT(e.left, 1e8) << "it plays from the start again";
}

TEST_F(SoundTest, StopSilencesAndRewindsEveryCopy) {
    Sound sound;
    ASSERT_TRUE(sound.Load(2, false, Write("loop.wav", MonoWav(kTenthSecond))));
    sound.Play(Sound::kPlayLooping, plat::Vec3{});
    sound.Play(Sound::kPlayLooping, plat::Vec3{});
    Render(kTenthSecond / 2);
    sound.Stop();
    EXPECT_EQ(sound.GetPlayingCount(), 0u);
    // The first half of the mix is not measured, so a short tail after Stop() does no harm.
    EXPECT_LT(Render().left, 1e4);
}

TEST_F(SoundTest, NonPositionalSoundIsCentredWhereverPlayed) {
    Sound sound;
    ASSERT_TRUE(sound.Load(1, false, Write("menu.wav", MonoWav(44100))));
    for (const plat::Vec3& where : {plat::Vec3{50.0f, 0.0f, 0.0f}, plat::Vec3{-50.0f, 0.0f, 30.0f}}) {
        sound.Play(Sound::kPlayLooping, where);
        const Energy e = Render();
        EXPECT_NEAR(e.left / e.right, 1.0, 0.01);
        // Frees the only copy. Otherwise the play at the second position would be dropped and the
        // first measured twice.
        sound.Stop();
    }
}

TEST_F(SoundTest, PositionalSoundIsHeardFromWherePlayed) {
    Sound sound;
    ASSERT_TRUE(sound.Load(1, true, Write("gun.wav", MonoWav(44100))));
    sound.Play(Sound::kPlayLooping, plat::Vec3{20.0f, 0.0f, 0.0f});
    const Energy right = Render();
    // Energy is a sum of squares, so a factor of 4 means twice the amplitude.
    EXPECT_GT(right.right, 4.0 * right.left);
    sound.Stop();
    sound.Play(Sound::kPlayLooping, plat::Vec3{-20.0f, 0.0f, 0.0f});
    const Energy left = Render();
    EXPECT_GT(left.left, 4.0 * left.right);
}

TEST_F(SoundTest, VolumeOfEveryCopy) {
    Sound sound;
    ASSERT_TRUE(sound.Load(2, false, Write("toy.wav", MonoWav(44100))));
    sound.Play(Sound::kPlayLooping, plat::Vec3{});
    const Energy full = Render();
    // In hundredths of a decibel this is -10 dB, an amplitude factor of 10^(-10/20) = 0.316. The
    // check below takes a square root because Energy holds squares.
    sound.SetVolume(-1000);
    // Discarded, so that any ramp to the new volume is over before the measured mix.
    Render();
    const Energy lowered = Render();
    EXPECT_NEAR(std::sqrt(lowered.left / full.left), 0.316, 0.01);
}

TEST_F(SoundTest, SoundsOutlivingTheDeviceReleaseSafely) {
    // Held by pointer so that the destructor can run at a chosen moment, after the device is gone.
    auto sound = std::make_unique<Sound>();
    ASSERT_TRUE(sound->Load(2, true, Write("late.wav", MonoWav(kTenthSecond))));
    sound->Play(Sound::kPlayLooping, plat::Vec3{});
    // The fixture's teardown calls Release() again, so a second call has to be harmless.
    SoundManager::GetInstance().Release();
    sound->Play(0, plat::Vec3{});
    sound->Stop();
    EXPECT_EQ(sound->GetPlayingCount(), 0u);
    sound.reset();
}

// Without any sound device the game still loads its sounds and runs silent, saying so once.
TEST(NoSoundDevice, GameRunsSilentAndSaysSoOnce) {
    // This style runs the test binary anew for the child instead of only forking, so the child
    // inherits no audio threads or sound state from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Looks for the message, then again from one character past the first hit: it must be found
    // once and not twice.
    const auto saysItOnce = ::testing::Truly([](const std::string& err) {
        const std::string message = "runs silent";
        const auto first = err.find(message);
        return first != std::string::npos && err.find(message, first + 1) == std::string::npos;
    });
    // The child sets ALSOFT_DRIVERS before Init(), since OpenAL Soft reads it when it starts, and
    // the parent's environment stays as it was. The second Init() and Release() would expose a
    // repeated message. The result of Load() travels in the exit code, because a failed
    // expectation in the child would not reach the parent.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            SoundManager::GetInstance().Init(nullptr);
            const auto folder = scratch::MakeFolder();
            const auto path = folder / "nodev.wav";
            riffbytes::WriteFile(path, MonoWav(kTenthSecond));
            Sound sound;
            const bool loaded = sound.Load(2, true, path.string());
            std::filesystem::remove_all(folder);
            sound.Play(0, plat::Vec3{});
            sound.Stop();
            SoundManager::GetInstance().GetListener().CommitDeferredSettings();
            SoundManager::GetInstance().Release();
            SoundManager::GetInstance().Init(nullptr);
            SoundManager::GetInstance().Release();
            std::exit(loaded && !SoundManager::GetInstance().GetDevice().HasOutput() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), saysItOnce);
}

}  // namespace
