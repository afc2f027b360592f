// A stage whose map files are named pipes or far larger than any real one loads as one whose files cannot be
// opened: each is read as empty and warned of by name, and the load, on a thread of its own as the loading
// thread runs it, never waits for a pipe's writer.
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "platform/os/FileSystem.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

class MapFilesNotPlainTest : public MapFolderTest {
protected:
    static void MakePipe(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; }
    // `path` one byte longer than the largest text file, the whole of it a hole.
    static void MakeOversized(const std::string& path) {
        Write(path, "ground:data/map/ground.x\n");
        std::filesystem::resize_file(path, plat::kLargestTextFile + 1);
    }
    // Stage 1's map, made on a thread of its own.
    static MapBase* LoadStageOnAThread() {
        std::thread([] { MapHolder::GetInstance().CreateMap("stage01"); }).join();
        return MapHolder::GetInstance().GetMap();
    }
    void TearDown() override {
        MapHolder::GetInstance().ReleaseMap();
        MapFolderTest::TearDown();
    }
};

TEST_F(MapFilesNotPlainTest, AStageWhoseFilesAreNotPlainLoadsAsIfTheyCouldNotBeOpened) {
    const std::string files[] = {"data/txt/mapdata/stage01data.txt", "data/txt/playerdata/stage01.csv",
                                 "data/txt/enemydata/stage01.csv"};
    using Make = std::function<void(const std::string&)>;
    const struct {
        const char* name;
        Make make;
    } kinds[] = {{"named pipes", MakePipe}, {"oversized files", MakeOversized}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (const std::string& file : files) {
            std::filesystem::remove(file);
            kind.make(file);
        }
        log_.clear();
        MapBase* map = LoadStageOnAThread();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetGroundMesh(), nullptr);
        EXPECT_EQ(map->GetObjectCount(), 0u);
        EXPECT_EQ(map->GetPlayerLine(), "");
        EXPECT_TRUE(map->GetEnemyLines().empty());
        for (const std::string& file : files) EXPECT_TRUE(Logged({file})) << file;
    }
}

TEST_F(MapFilesNotPlainTest, AnObjectFileThatIsAPipeLeavesTheMapWithoutObjects) {
    Write("data/txt/mapdata/stage01data.txt", "ground:data/map/ground.x\nobject:data/txt/mapdata/objects.csv\n");
    MakePipe("data/txt/mapdata/objects.csv");
    MapBase* map = LoadStageOnAThread();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->GetGroundMesh(), nullptr);
    EXPECT_EQ(map->GetObjectCount(), 0u);
    EXPECT_TRUE(Logged({"data/txt/mapdata/objects.csv"}));
}

}  // namespace
