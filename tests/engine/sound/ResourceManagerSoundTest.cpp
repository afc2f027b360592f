// The sound map of the resource cache: the first successful request of a path fixes its sound.
#include "SoundFixture.h"

#include "engine/resource/CachedPtr.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "support/LogCapture.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// Checks how the resource cache loads, shares and frees sounds, using real WAV files in a scratch
// folder and a loopback device. Requests go through the singleton cache, keyed by path: a success
// fixes the sound's settings until Clear, while a failure stores nothing and is retried. Clear
// deletes the sounds, so raw pointers obtained before it must not be used afterwards; the last
// test covers the checked pointer that detects such use.
class ResourceManagerSoundTest : public SoundFixture {
protected:
    // The cache is emptied first, so its sounds are deleted while the sound manager still has its
    // device; the base class then releases the manager and removes the folder.
    void TearDown() override {
        ResourceManager::GetInstance().Clear();
        SoundFixture::TearDown();
    }

    static ResourceManager& Cache() { return ResourceManager::GetInstance(); }
};

TEST_F(ResourceManagerSoundTest, TheFirstRequestFixesCopiesAndPositioning) {
    const std::string path = Write("shot.wav", riffbytes::MonoWav(44100));
    Sound* first = Cache().GetSound(3, false, path);
    ASSERT_NE(first, nullptr);
    // Asks for 8 positional copies of a path already cached with 3 plain ones. The same object
    // comes back and the new arguments have no effect.
    Sound* again = Cache().GetSound(8, true, path);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->GetCopyCount(), 3u);
    // Placed 30 units to one side, a positional sound would be louder in one channel. Equal energy
    // left and right shows that the position is ignored.
    again->Play(Sound::kPlayLooping, plat::Vec3{30.0f, 0.0f, 0.0f});
    const Energy e = Render();
    EXPECT_NEAR(e.left / e.right, 1.0, 0.01) << "still not positional, as first asked";
    // LoadSound reports success for a cached path even though its count and positioning differ
    // from the cached ones, and the count stays at 3.
    EXPECT_TRUE(Cache().LoadSound(path, 1, true));
    EXPECT_EQ(Cache().GetSound(1, true, path)->GetCopyCount(), 3u);
}

TEST_F(ResourceManagerSoundTest, ACountOfZeroCachesNothing) {
    const std::string path = Write("click.wav", riffbytes::MonoWav(4410));
    EXPECT_EQ(Cache().GetSound(0, false, path), nullptr);
    EXPECT_FALSE(Cache().LoadSound(path, 0, false));
    // The file itself is fine, so the refusals above came from the count alone, and this request
    // is the one that fixes the sound at 2 copies.
    Sound* sound = Cache().GetSound(2, false, path);
    ASSERT_NE(sound, nullptr) << "the failed request left no entry behind";
    EXPECT_EQ(sound->GetCopyCount(), 2u);
}

TEST_F(ResourceManagerSoundTest, AMissingFileIsTriedAgainAndClearLoadsAnew) {
    const std::string path = (dir_ / "late.wav").string();
    EXPECT_EQ(Cache().GetSound(1, true, path), nullptr);
    Write("late.wav", riffbytes::MonoWav(4410));
    Sound* loaded = Cache().GetSound(1, true, path);
    ASSERT_NE(loaded, nullptr) << "a failed load is not remembered";
    // Looping keeps the copy playing until Clear, so the zero count of sources afterwards is due
    // to the deletion and not to the sound running out.
    loaded->Play(Sound::kPlayLooping, plat::Vec3{});
    Cache().Clear();
    EXPECT_EQ(PlayingSources(), 0u) << "clearing deletes the sound and its playing copy";
    Sound* reloaded = Cache().GetSound(2, true, path);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->GetCopyCount(), 2u) << "a new sound, fixed anew";
}

TEST_F(ResourceManagerSoundTest, AFailedLoadWarnsOncePerPathWithItsReason) {
    std::filesystem::create_directories(dir_ / "warned-folder.wav");
    // Opening a named pipe for blocking reads waits for a writer, and none exists here, so the
    // loader has to recognise the pipe without getting stuck on it.
    ASSERT_EQ(::mkfifo((dir_ / "warned-pipe.wav").c_str(), 0600), 0);
    // Far larger than any real one, and sparse.
    std::filesystem::resize_file(Write("warned-huge.wav", riffbytes::MonoWav(4410)), std::uint64_t{1} << 30);
    riffbytes::Bytes notWave = riffbytes::MonoWav(4410);
    // A RIFF file starts with a 4-byte tag and a 4-byte size, so offset 8 is the first letter of
    // WAVE; the rest of the file stays valid.
    notWave[8] = 'X';  // the form type
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing", (dir_ / "warned-missing.wav").string(), "no such file"},
        {"directory", (dir_ / "warned-folder.wav").string(), "is a directory"},
        {"named pipe", (dir_ / "warned-pipe.wav").string(), "is a named pipe"},
        {"oversized", (dir_ / "warned-huge.wav").string(), "is 1073741824 bytes long"},
        {"not WAVE", Write("warned-notwave.wav", notWave), "not a RIFF WAVE file"},
    };
    const logcapture::LogCapture log;
    // Two full rounds make each path fail twice, which separates a warning written once from one
    // written per request.
    for (int request = 0; request < 2; ++request) {
        for (const auto& c : cases) EXPECT_EQ(Cache().GetSound(1, false, c.path), nullptr) << c.name;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = log.Containing(c.path);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, plat::LogLevel::Warning);
        // Searching with rfind from position 0 can only match at the start, so this is a prefix
        // test and the message may carry more detail after the reason.
        EXPECT_EQ(lines[0].text.rfind("cannot load the sound " + c.path + ": " + c.reason, 0), 0u) << lines[0].text;
        EXPECT_EQ(plat::LogOnceCount(c.path), 2u) << "the second request is counted, not written";
    }
}

// A pointer kept across a Clear, in the checked form that debug and sanitizer builds give every CachedPtr: its
// first use fails loudly with both generations; a null one is never stale, copying a stale one is no use, and
// a pointer taken after the Clear is current.
TEST_F(ResourceManagerSoundTest, ACheckedPointerKeptAcrossAClearFailsAtItsFirstUse) {
    // In this style the child process runs the test binary anew up to the death statement, instead
    // of continuing from a bare fork, which is unreliable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = Write("shot.wav", riffbytes::MonoWav(4410));
    // The generation carries on across tests, since each teardown also clears the cache, so it is
    // compared with this starting value and not with a fixed number.
    const std::uint32_t before = Cache().GetGeneration();
    const CachedPtr<Sound, true> kept = Cache().GetSound(1, false, path);
    ASSERT_NE(kept.get(), nullptr);
    EXPECT_EQ(kept->GetCopyCount(), 1u);
    const CachedPtr<Sound, true> none;

    Cache().Clear();
    EXPECT_EQ(Cache().GetGeneration(), before + 1);
    EXPECT_FALSE(kept.IsCurrent());
    EXPECT_DEATH(kept->Play(0, plat::Vec3{}), "taken in generation [0-9]+ is used in generation [0-9]+");
    // Converting to a raw pointer counts as a use too, so the check fires at the conversion,
    // before Stop could touch the freed sound.
    EXPECT_DEATH(
        {
            Sound* raw = kept;
            raw->Stop();
        },
        "after the Clear that freed it");
    EXPECT_EQ(none.get(), nullptr);
    // The copy takes over the old generation along with the pointer, so copying does not make a
    // stale pointer look current.
    const CachedPtr<Sound, true> copy = kept;
    EXPECT_FALSE(copy.IsCurrent());

    const CachedPtr<Sound, true> fresh = Cache().GetSound(1, false, path);
    EXPECT_TRUE(fresh.IsCurrent());
    EXPECT_EQ(fresh->GetCopyCount(), 1u);
}

}  // namespace
