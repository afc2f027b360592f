// A stage's world loaded on the loading thread over a copy of data/ in which a texture, a mesh, a sound, a table
// and the stage's map data are named pipes: the load goes through to its end, each pipe warned of by name as a
// file that cannot be opened, and a parent that goes in the middle of such a load (a quit on the loading
// screen) comes back, where a pipe with no writer used to hold the loading thread, and the quit with it, for good.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "combat/interfaces/GameInfo.h"
#include "map/MapHolder.h"
#include "scene/GameParent.h"
#include "tests/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// One file of each kind that stage 1's load reads.
constexpr const char* kPipes[] = {
    "data/effect/Smoke02.png",           // a texture of the world's list, preloaded by the cache
    "data/chara/tank/turret.x",          // a mesh of the same
    "data/Sound/SE/Explotion02.wav",     // a sound of the same
    "data/txt/mission/mission01.txt",    // a table: the mission text
    "data/txt/mapdata/stage01data.txt",  // the stage's map data
};

class LoadingThroughPipesTest : public SceneTest {
protected:
    // The build's data/ as links in a scratch folder, made the working directory, with the pipes in place.
    void SetUp() override {
        folder_ = scratch::MakeFolder();
        previous_ = fs::current_path();
        const fs::path data = fs::absolute("data");
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
            const fs::path copy = folder_ / "data" / fs::relative(entry.path(), data);
            if (entry.is_directory()) {
                fs::create_directories(copy);
            } else {
                fs::create_symlink(entry.path(), copy);
            }
        }
        fs::current_path(folder_);
        for (const char* path : kPipes) {
            fs::remove(path);
            ASSERT_EQ(::mkfifo(path, 0600), 0) << path;
        }
        SceneTest::SetUp();
        GameInfo::GetInstance().stageKey = "stage01";
    }
    void TearDown() override {
        SceneTest::TearDown();
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    fs::path folder_, previous_;
};

TEST_F(LoadingThroughPipesTest, TheLoadGoesThroughEveryPipeAndEachIsWarnedOfByName) {
    const logcapture::LogCapture log;
    auto parent = std::make_unique<GameParent>();
    // Frames as long as the load takes; the bound only stops a load that never ends.
    for (int frame = 0; frame < 600000 && parent->ReadLoadingFlag() != 0; ++frame) {
        parent->Update(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(parent->ReadLoadingFlag(), 0);
    parent.reset();
    for (const char* path : kPipes) EXPECT_FALSE(log.Containing(path).empty()) << path;
    const auto pipe = log.Containing("data/effect/Smoke02.png");
    ASSERT_FALSE(pipe.empty());
    EXPECT_NE(pipe[0].text.find("is a named pipe"), std::string::npos) << pipe[0].text;
}

// The parent waits for the whole load before it releases the world, so every pipe has been met by then.
TEST_F(LoadingThroughPipesTest, AParentThatGoesDuringTheLoadComesBackOnceTheLoadHasEnded) {
    const logcapture::LogCapture log;
    auto parent = std::make_unique<GameParent>();
    parent->Update(nullptr);  // starts the loading thread
    parent.reset();           // waits for it, as a quit does
    for (const char* path : kPipes) EXPECT_FALSE(log.Containing(path).empty()) << path;
    EXPECT_EQ(MapHolder::GetInstance().GetMap(), nullptr) << "released after the load";
}

}  // namespace
