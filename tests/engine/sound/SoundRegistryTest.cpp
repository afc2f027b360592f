// The music registry: list files, keys, and playing music by key.
#include "SoundFixture.h"

#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/music/SoundRegistry.h"
#include "tests/support/LogCapture.h"

#include <fstream>

namespace {

// Loads music lists into the registry and checks which keys it holds, what they play and what it
// warns of. Each test writes a scene's list with WriteList(), calls Load() with that scene's name,
// and then looks up or plays music by key. The registry's sounds are the resource cache's own,
// which Cached() exposes for comparison by pointer. Registry, cache and working directory are all
// process-wide, so SetUp and TearDown prepare and restore them around each test.
class SoundRegistryTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::create_directories(dir_ / "data/txt/BGM");
        // The list and sound paths are relative, so the scratch folder has to be current before
        // the files below are written or a list is loaded.
        std::filesystem::current_path(dir_);
        riffbytes::WriteFile("data/Sound/BGM/Game.wav", riffbytes::MonoWav(44100));
        riffbytes::WriteFile("data/Sound/BGM/Boss.wav", riffbytes::MonoWav(22050));
    }

    void TearDown() override {
        // The registry goes first: its entries point to sounds that clearing the cache deletes.
        SoundRegistry::GetInstance().Clear();
        ResourceManager::GetInstance().Clear();
        // Restored before the fixture removes the scratch folder, so the process is never left
        // standing in a deleted directory.
        std::filesystem::current_path(previous_);
        SoundFixture::TearDown();
    }

    static void WriteList(const std::string& scene, const std::string& text) {
        // Binary mode keeps "\r\n" as given on every platform. The stream is a temporary that
        // closes at the end of the statement, so the list is complete before a Load(), and an
        // older list of the same scene is overwritten.
        std::ofstream("data/txt/BGM/" + scene + "BGM.txt", std::ios::binary) << text;
    }

    // Returns the entry the registry made, if it loaded the file through the cache. Otherwise this
    // call loads a sound of its own, and the pointers differ.
    static Sound* Cached(const std::string& path) { return ResourceManager::GetInstance().GetSound(1, false, path); }

    std::filesystem::path previous_;
};

TEST_F(SoundRegistryTest, RegistersEveryEntryOfTheScenesList) {
    // One entry ends in "\r\n" and the other in nothing, so a carriage return kept in the key
    // would make the "gamebgm" lookup fail.
    WriteList("Game", "data/Sound/BGM/Game.wav:gamebgm\r\ndata/Sound/BGM/Boss.wav:bossbgm");
    SoundRegistry::GetInstance().Load("Game");
    EXPECT_EQ(SoundRegistry::GetInstance().GetSounds().size(), 2u);
    EXPECT_EQ(SoundRegistry::GetInstance().GetSound("gamebgm"), Cached("data/Sound/BGM/Game.wav"));
    EXPECT_EQ(SoundRegistry::GetInstance().GetSound("bossbgm"), Cached("data/Sound/BGM/Boss.wav"));
    // Two nulls would also pass the comparison above, so the pointer is checked by itself.
    EXPECT_NE(SoundRegistry::GetInstance().GetSound("bossbgm"), nullptr) << "the last entry counts without a newline";
}

TEST_F(SoundRegistryTest, PlayingTwiceStartsTheMusicOnce) {
    WriteList("Game", "data/Sound/BGM/Game.wav:gamebgm\n");
    SoundRegistry::GetInstance().Load("Game");
    SoundRegistry::GetInstance().Play("gamebgm");
    SoundRegistry::GetInstance().Play("gamebgm");
    EXPECT_EQ(PlayingSources(), 1u);
    Sound* music = SoundRegistry::GetInstance().GetSound("gamebgm");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetPlayingCount(), 1u);
    // Mixes twice the 44100 samples of Game.wav, so a play without looping would have ended.
    Render(2 * 44100);
    EXPECT_EQ(music->GetPlayingCount(), 1u) << "music loops";
}

TEST_F(SoundRegistryTest, UnknownKeyPlaysNothingAndChangesNothing) {
    WriteList("Game", "data/Sound/BGM/Game.wav:gamebgm\n");
    SoundRegistry::GetInstance().Load("Game");
    logcapture::LogCapture log;
    SoundRegistry::GetInstance().Play("titlebgm");
    SoundRegistry::GetInstance().Play("titlebgm");
    EXPECT_EQ(log.Containing("data/txt/BGM/GameBGM.txt has no \"titlebgm\"").size(), 1u) << "warned of once";
    EXPECT_EQ(PlayingSources(), 0u);
    // A lookup that inserted the missing key, as operator[] of std::map does, would make this 2.
    EXPECT_EQ(SoundRegistry::GetInstance().GetSounds().size(), 1u);
    EXPECT_EQ(SoundRegistry::GetInstance().GetSound("titlebgm"), nullptr);
}

TEST_F(SoundRegistryTest, ADuplicateKeyKeepsTheFirstFile) {
    // The two files give different cached sounds, so the pointer tells which line won.
    WriteList("Game", "data/Sound/BGM/Boss.wav:gamebgm\ndata/Sound/BGM/Game.wav:gamebgm\n");
    SoundRegistry::GetInstance().Load("Game");
    EXPECT_EQ(SoundRegistry::GetInstance().GetSound("gamebgm"), Cached("data/Sound/BGM/Boss.wav"));
}

TEST_F(SoundRegistryTest, EntriesWithoutPathAndKeyAreSkipped) {
    // The first three lines leave one field each: "nocolon", "lonekey" and a bare path. The last
    // leaves three, the path, "bossbgm" and "extra", of which the first two are used.
    WriteList("Game", "nocolon\n:lonekey\ndata/Sound/BGM/Game.wav:\ndata/Sound/BGM/Boss.wav::bossbgm:extra\n");
    SoundRegistry::GetInstance().Load("Game");
    const auto& sounds = SoundRegistry::GetInstance().GetSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.begin()->first, "bossbgm") << "empty fields are dropped, extra fields ignored";
}

TEST_F(SoundRegistryTest, AMissingSoundOrListPlaysNothing) {
    SoundRegistry::GetInstance().Load("Title");
    EXPECT_TRUE(SoundRegistry::GetInstance().GetSounds().empty());
    // The list now exists but its sound does not. The second Load() of the scene has to read it
    // despite the failed first one.
    WriteList("Title", "data/Sound/BGM/Missing.wav:titlebgm\n");
    SoundRegistry::GetInstance().Load("Title");
    EXPECT_EQ(SoundRegistry::GetInstance().GetSound("titlebgm"), nullptr);
    SoundRegistry::GetInstance().Play("titlebgm");
    EXPECT_EQ(PlayingSources(), 0u);
}

TEST_F(SoundRegistryTest, ClearEmptiesTheRegistry) {
    WriteList("Game", "data/Sound/BGM/Game.wav:gamebgm\n");
    SoundRegistry::GetInstance().Load("Game");
    SoundRegistry::GetInstance().Clear();
    EXPECT_TRUE(SoundRegistry::GetInstance().GetSounds().empty());
    SoundRegistry::GetInstance().Play("gamebgm");
    EXPECT_EQ(PlayingSources(), 0u);
}

TEST_F(SoundRegistryTest, AListThatGivesNoMusicOrAnEntryItCannotReadIsWarnedOfByName) {
    struct Case {
        const char* what;
        const char* list;  // null: no list file
        const char* warning;
    };
    const Case cases[] = {
        {"missing", nullptr, "cannot be read"},
        {"empty", "", "names no music"},
        {"cut short", "data/Sound/BGM/Ti", "\"data/Sound/BGM/Ti\" is not path:key"},
        {"garbage", "\x01\x7f:", "names no music"},
    };
    for (const Case& c : cases) {
        // Each case starts without a list, so the null case does not depend on its place in the
        // table. Removing a file that is not there is no error.
        std::filesystem::remove("data/txt/BGM/TitleBGM.txt");
        if (c.list) WriteList("Title", c.list);
        // Made anew for each case, so one case's warning cannot satisfy the next.
        logcapture::LogCapture log;
        SoundRegistry::GetInstance().Load("Title");
        EXPECT_TRUE(SoundRegistry::GetInstance().GetSounds().empty()) << c.what;
        // One warning with the wanted text is enough; other lines about the same list do not fail
        // the case.
        bool named = false;
        for (const logcapture::Line& line : log.Containing("data/txt/BGM/TitleBGM.txt"))
            named = named || (line.level == plat::LogLevel::Warning && line.text.find(c.warning) != std::string::npos);
        EXPECT_TRUE(named) << c.what;
    }

    // A list that registers music says nothing.
    WriteList("Game", "data/Sound/BGM/Game.wav:gamebgm\n");
    logcapture::LogCapture log;
    SoundRegistry::GetInstance().Load("Game");
    EXPECT_TRUE(log.Containing("GameBGM.txt").empty());
}

}  // namespace
