// The two worlds' resource lists and releases: the sound-list entries as the reader takes them, and what a
// release must leave safe behind it: the music stopped before its buffers go, the menus' click sound and
// the sprites queued before it forgotten, the quads of the game world emptied.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "combat/interfaces/GameInfo.h"
#include "engine/camera/CameraManager.h"
#include "map/MapHolder.h"
#include "map/MapStage02.h"
#include "map/TitleMap.h"
#include "scene/GameParent.h"
#include "scene/GameWorld.h"
#include "scene/ResourceLists.h"
#include "scene/TitleWorld.h"
#include "engine/sound/Sound.h"
#include "support/ScratchFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RiffBytes.h"
#include "tests/scene/SceneFixture.h"

namespace {

// The fixture's SetUp and TearDown run around each TEST_F below, so every one of them starts with
// a fresh window, device and loopback. The two plain TEST cases run without any of that.
class WorldTest : public SceneTest {};

TEST(SoundListEntryTest, NeedsThreeFieldsAndAtLeastOneCopyAndOnlyTrueIsPositional) {
    // An entry with no value in `want` must be refused. The last two rows guard the conversion to
    // an unsigned 32-bit count: -3 would wrap to 4294967293, and 4294967297 is 2^32 + 1, which
    // would wrap to a harmless-looking 1. In "a.wav::2::TRUE" the empty fields go before the
    // fields are counted, so three are left and the entry is taken.
    const struct {
        const char* entry;
        std::optional<SOUND_LIST_ENTRY> want;
    } cases[] = {
        {"data/Sound/SE/Turret06.wav:16:TRUE", SOUND_LIST_ENTRY{"data/Sound/SE/Turret06.wav", 16, true}},
        {"a.wav:2:FALSE", SOUND_LIST_ENTRY{"a.wav", 2, false}},
        {"a.wav:2:true", SOUND_LIST_ENTRY{"a.wav", 2, false}},  // only "TRUE" counts
        {"a.wav:2:TRUE:more", SOUND_LIST_ENTRY{"a.wav", 2, true}},
        {"a.wav::2::TRUE", SOUND_LIST_ENTRY{"a.wav", 2, true}},  // empty fields are dropped
        {"a.wav:+3:TRUE", SOUND_LIST_ENTRY{"a.wav", 3, true}},
        {"a.wav:4copies:TRUE", SOUND_LIST_ENTRY{"a.wav", 4, true}},  // what follows the digits is ignored
        {"a.wav:2", std::nullopt},
        {"a.wav:many:TRUE", std::nullopt},
        {"a.wav:0:TRUE", std::nullopt},
        {"a.wav:-3:TRUE", std::nullopt},  // would ask for four billion copies
        {"a.wav:4294967297:TRUE", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::optional<SOUND_LIST_ENTRY> got = ParseSoundListEntry(c.entry);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        // The ASSERT above has matched presence with presence, so past this line both optionals
        // hold a value and c.want may be dereferenced.
        if (!got) continue;
        EXPECT_EQ(got->path, c.want->path);
        EXPECT_EQ(got->copyCount, c.want->copyCount);
        EXPECT_EQ(got->is3D, c.want->is3D);
    }
}

TEST(ListEntriesTest, AreSeparatedByAnyWhiteSpaceAndAMissingListIsEmpty) {
    const std::filesystem::path folder = scratch::MakeFolder();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reader opens it. Binary mode keeps the \r\n as written, and the run "\t\n\n" must
    // count as one gap, not as empty entries.
    std::ofstream(folder / "list.txt", std::ios::binary) << "a.x\r\nb.x c.x\t\n\nd.x";
    std::vector<std::string> texts;
    for (const DataEntry& entry : ReadListEntries((folder / "list.txt").string())) texts.push_back(entry.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a.x", "b.x", "c.x", "d.x"}));
    EXPECT_TRUE(ReadListEntries((folder / "missing.txt").string()).empty());
    std::filesystem::remove_all(folder);
}

TEST_F(WorldTest, AListThatGivesNothingOrAnEntryThatDoesNotLoadIsWarnedOfByName) {
    const std::filesystem::path folder = scratch::MakeFolder();
    const std::string list = (folder / "list.txt").string(), wave = (folder / "one.wav").string();
    // A real wave that loads, so the two cases using it are warned of for their copy count or flag
    // and not for a failed load.
    riffbytes::WriteFile(wave, riffbytes::MonoWav(64));
    struct Case {
        const char* what;
        std::string text;  // empty with `missing`: no list file
        bool missing;
        void (*preload)(const std::string&);
        const char* warning;
    };
    const Case cases[] = {
        {"missing", "", true, &PreloadMeshList, "cannot be read"},
        {"empty", "", false, &PreloadTextureList, "lists nothing"},
        {"cut short", "data/map/des", false, &PreloadMeshList, "the mesh \"data/map/des\" does not load: skipped"},
        {"garbage", "\x01\x02", false, &PreloadTextureList, "does not load: skipped"},
        {"unloadable sound", "data/Sound/SE/none.wav:2:TRUE", false, &PreloadSoundList, "the sound"},
        {"billions of copies", wave + ":2000000000:FALSE", false, &PreloadSoundList,
         "asks for 2000000000 copies: 256 are made"},
        {"flag cut short", wave + ":2:T", false, &PreloadSoundList, "ends in neither TRUE nor FALSE"},
    };
    for (const Case& c : cases) {
        // Each case starts without a list file, so a missing list stays missing wherever its row
        // stands in the table.
        std::filesystem::remove(list);
        if (!c.missing) std::ofstream(list, std::ios::binary) << c.text;
        // A new capture for each case: its destructor lets go of the log sink at the end of the
        // pass, so a line caught in one case cannot satisfy the next.
        logcapture::LogCapture log;
        c.preload(list);
        bool named = false;
        // One single line has to hold both the list's path and the expected words; a warning that
        // does not say which list it came from fails the case.
        for (const logcapture::Line& line : log.Containing(list))
            named = named || line.text.find(c.warning) != std::string::npos;
        EXPECT_TRUE(named) << c.what;
    }
    // The limit is checked on the cached sound too, not just in the log. The count is read after
    // the later case asked for 2 copies of the same wave, and must still be 256.
    const Sound* many = ResourceManager::GetInstance().GetSound(1, false, wave);
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->GetCopyCount(), 256u);
    ResourceManager::GetInstance().Clear();
    std::filesystem::remove_all(folder);
}

TEST_F(WorldTest, MusicPlayingWhenItsWorldIsReleasedStopsAndALaterLoadPlaysItAgain) {
    // The second pass shows that a release leaves the world able to load again and its music able
    // to start again.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        TitleWorld::GetInstance().Load();
        ASSERT_NE(SoundRegistry::GetInstance().GetSound("titlebgm"), nullptr);
        EXPECT_EQ(PlayingSources(), 1u);
        EXPECT_GT(MixEnergy(), 0.0);
        TitleWorld::GetInstance().Release();
        EXPECT_EQ(PlayingSources(), 0u);
        EXPECT_TRUE(SoundRegistry::GetInstance().GetSounds().empty());
        // MixEnergy is a mean square over 8192 * 2 = 16384 samples, so a bound of 1.0 lets a few
        // stray samples of plus or minus one through but no audible music.
        EXPECT_LT(MixEnergy(), 1.0) << "silent once released";
    }
}

// Loaded on this thread for the test; the game loads on its loading thread.
TEST_F(WorldTest, TheGameWorldLoadsTheChosenStageAndItsReleaseDropsTheMap) {
    GameInfo& info = GameInfo::GetInstance();
    info.stageKey = "stage02";
    // Both flags are raised first, so the zeroes checked below can only come from the load.
    info.missionFailed = 1;
    info.missionComplete = 1;
    GameWorld::GetInstance().Load();
    // The cast gives null for a missing map as well as for another stage's map, so this one check
    // covers both.
    EXPECT_NE(dynamic_cast<MapStage02*>(MapHolder::GetInstance().GetMap()), nullptr);
    EXPECT_EQ(info.missionFailed, 0);
    EXPECT_EQ(info.missionComplete, 0);
    ASSERT_NE(CameraManager::GetInstance().GetCamera(), nullptr);
    EXPECT_NE(SoundRegistry::GetInstance().GetSound("gamebgm"), nullptr);
    EXPECT_EQ(PlayingSources(), 1u);
    GameWorld::GetInstance().Update();
    GameWorld::GetInstance().Draw();
    GameWorld::GetInstance().Release();
    EXPECT_EQ(MapHolder::GetInstance().GetMap(), nullptr);
    EXPECT_EQ(PlayingSources(), 0u);
    // GameInfo is a singleton that the fixture's TearDown does not touch, so the key would
    // otherwise stay "stage02" for later tests in the same process.
    info.stageKey = "stage01";
}

TEST_F(WorldTest, TheTitleWorldLoadsTheTitleMapUnderItsOwnLight) {
    TitleWorld::GetInstance().Load();
    EXPECT_NE(dynamic_cast<TitleMap*>(MapHolder::GetInstance().GetMap()), nullptr);
    plat::Light light;
    // An ASSERT, because the fields compared below mean nothing unless the device has filled
    // `light`.
    ASSERT_TRUE(GraphicsManager::GetInstance().GetDevice()->GetLight(0, &light));
    EXPECT_FLOAT_EQ(light.specular.a, 0.4f) << "the title sets light 0 itself";
    EXPECT_FLOAT_EQ(light.diffuse.b, 1.0f);
    TitleWorld::GetInstance().Update();
    TitleWorld::GetInstance().Draw();
    TitleWorld::GetInstance().Release();
    EXPECT_NE(MapHolder::GetInstance().GetMap(), nullptr) << "the title's release leaves the map to the next one";
    // Unlike the game world's release, the title's keeps the map, and TearDown does not clear the
    // holder. The test therefore releases it here, while the graphics device still exists.
    MapHolder::GetInstance().ReleaseMap();
}

// Both releases clear the cache: what was taken from it before is known to be stale after.
TEST_F(WorldTest, AWorldReleaseLeavesTheClickSoundOfTheCacheItClearsStale) {
    for (const bool game : {false, true}) {
        SCOPED_TRACE(game ? "game" : "title");
        MenuButtonList::GetInstance().SetClickSound(
            ResourceManager::GetInstance().GetSound(1, false, "data/Sound/SE/Button05.wav"));
        ASSERT_NE(MenuButtonList::GetInstance().GetClickSound().get(), nullptr);
        // Read before the release, since the clearing shows as a rise in this number. The click
        // sound is then asked only whether it is current; the sound behind it is not touched
        // again.
        const std::uint32_t generation = ResourceManager::GetInstance().GetGeneration();
        // Neither world has been loaded in this test, so each release must also cope with having
        // nothing of its own to let go.
        game ? GameWorld::GetInstance().Release() : TitleWorld::GetInstance().Release();
        EXPECT_GT(ResourceManager::GetInstance().GetGeneration(), generation);
        EXPECT_FALSE(MenuButtonList::GetInstance().GetClickSound().IsCurrent());
    }
}

// Sprites queued during an update with textures from the cache must not reach the frame's draw after a new
// parent's release has freed them.
TEST_F(WorldTest, ANewParentDropsTheSpritesQueuedBeforeItsRelease) {
    Texture* cursor = ResourceManager::GetInstance().GetTexture("data/UI/Alignment.png");
    ASSERT_NE(cursor, nullptr);
    SpriteQueue::GetInstance().DrawSprite(cursor, 0, 0, 40, 40, 0xFFFFFFFF);
    auto* parent = new GameParent;
    // Counted straight after the constructor, with no Update or Draw between, so the constructor
    // itself must have emptied the queue.
    EXPECT_EQ(SpriteQueue::GetInstance().Count(), 0u);
    // Nothing else owns this parent, so the test deletes it, before TearDown takes the sound and
    // graphics devices away.
    delete parent;
}

TEST_F(WorldTest, TheGameWorldsReleaseEmptiesTheQuadsAndTheTitleWorldsLeavesThem) {
    const plat::Matrix identity = plat::MatrixIdentity();
    QuadBatch& quads = QuadBatch::GetInstance();
    quads.AddQuad(1.0f, 1.0f, 0xFFFFFFFF, identity, false, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    quads.AddQuad(1.0f, 1.0f, 0xFFFFFFFF, identity, true, nullptr, 0.0f, 0.0f, 1.0f, 1.0f);
    // The title's release has to come first: the game's empties both lists and would leave nothing
    // to show that the title's spares them.
    TitleWorld::GetInstance().Release();
    // The sizes are summed, so this checks that both quads survived, not which list each one went
    // to.
    EXPECT_EQ(quads.AlphaList().size() + quads.AdditiveList().size(), 2u);
    GameWorld::GetInstance().Release();
    EXPECT_TRUE(quads.AlphaList().empty());
    EXPECT_TRUE(quads.AdditiveList().empty());
}

}  // namespace
