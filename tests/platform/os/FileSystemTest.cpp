// Data paths written for a case-insensitive file system with '\' separators still open here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/FileSystem.h"
#include "platform/os/TestSeam.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs path lookups against a scratch folder that holds one mixed-case file,
// data/Txt/mapData/Stage01Data.txt, with that folder as the working directory so relative paths
// resolve inside it. The tests pass differently spelt paths to ResolvePath, OpenFile and
// ReadWholeFile and check what is found, read or refused. Two tests also install an observer that
// writes to a local vector by reference, so they must remove it before that vector goes out of
// scope.
class FileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = scratch::MakeFolder();
        fs::create_directories(root_ / "data" / "Txt" / "mapData");
        // The temporary stream is closed at the end of this statement, so the contents are written
        // out before a test reads them.
        std::ofstream(root_ / "data" / "Txt" / "mapData" / "Stage01Data.txt") << "ground:a.x\n";
        previous_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override {
        // Step out before deleting: a process left in a removed folder could not read its current
        // path in the next SetUp.
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    fs::path root_, previous_;
};

TEST_F(FileSystemTest, ResolvesInFallbackOrder) {
    // Results are compared as text, so the on-disk case must come back, not just a path that
    // opens. In the fifth case the leading "./" stays while "//" shrinks to one slash.
    const struct {
        const char* asGiven;
        const char* expected;
    } cases[] = {
        {"data/Txt/mapData/Stage01Data.txt", "data/Txt/mapData/Stage01Data.txt"},
        {"data\\Txt\\mapData\\Stage01Data.txt", "data/Txt/mapData/Stage01Data.txt"},
        {"data/txt/mapdata/stage01data.txt", "data/Txt/mapData/Stage01Data.txt"},
        {"DATA\\TXT\\MAPDATA\\STAGE01DATA.TXT", "data/Txt/mapData/Stage01Data.txt"},
        {"./data//txt/MapData/stage01data.txt", "./data/Txt/mapData/Stage01Data.txt"},
        {"data/txt/mapdata", "data/Txt/mapData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asGiven);
        const auto resolved = plat::ResolvePath(c.asGiven);
        ASSERT_TRUE(resolved);
        EXPECT_EQ(*resolved, c.expected);
    }
}

TEST_F(FileSystemTest, AbsolutePathsResolveIgnoringCase) {
    const auto resolved = plat::ResolvePath((root_ / "DATA" / "txt" / "MAPDATA" / "stage01data.txt").string());
    ASSERT_TRUE(resolved);
    // Compares file identity rather than spelling, unlike the relative cases.
    EXPECT_TRUE(fs::equivalent(*resolved, root_ / "data" / "Txt" / "mapData" / "Stage01Data.txt"));
}

TEST_F(FileSystemTest, MissingFilesGiveNothing) {
    for (const char* missing : {"data/txt/mapdata/stage09data.txt", "data/nothing/stage01data.txt", "",
                                "data/txt/mapdata/stage01data.txt/more"}) {
        SCOPED_TRACE(missing);
        EXPECT_FALSE(plat::ResolvePath(missing));
        EXPECT_EQ(plat::OpenFile(missing, plat::kLargestTextFile), nullptr);
        EXPECT_FALSE(plat::ReadWholeFile(missing));
    }
}

TEST_F(FileSystemTest, OpensAndReadsThroughTheFallback) {
    std::FILE* file = plat::OpenFile("DATA\\txt\\mapdata\\STAGE01DATA.txt", plat::kLargestTextFile);
    ASSERT_NE(file, nullptr);
    char first = 0;
    EXPECT_EQ(std::fread(&first, 1, 1, file), 1u);
    EXPECT_EQ(first, 'g');
    std::fclose(file);
    EXPECT_EQ(plat::ReadWholeFile("data\\txt\\MAPDATA\\stage01data.TXT"), std::optional<std::string>("ground:a.x\n"));
}

// A data file's path can hold a NUL byte. The system would open what comes before it, here always a file or a
// folder that exists, found as given, through '\\' or ignoring case; nothing is opened and the reason shows the
// whole path.
TEST_F(FileSystemTest, APathHoldingANulByteOpensNothingAndTheReasonShowsAllOfIt) {
    using namespace std::string_literals;
    const struct {
        // A std::string built with the s suffix keeps its full length; a const char* would end at
        // the first NUL. The character after each \0 must not be an octal digit, or it would
        // become part of the escape.
        std::string path;
        const char* shown;
    } cases[] = {
        {"data/Txt/mapData/Stage01Data.txt\0"s, "data/Txt/mapData/Stage01Data.txt\\x00"},
        {"data/Txt/mapData/Stage01Data.txt\0.bak"s, "data/Txt/mapData/Stage01Data.txt\\x00.bak"},
        {"data\\txt\\MAPDATA\\stage01data.TXT\0\0"s, "data\\txt\\MAPDATA\\stage01data.TXT\\x00\\x00"},
        {"data/Txt/mapData\0/Stage01Data.txt"s, "data/Txt/mapData\\x00/Stage01Data.txt"},
        {"\0data/Txt/mapData/Stage01Data.txt"s, "\\x00data/Txt/mapData/Stage01Data.txt"},
    };
    std::vector<std::string> opened;
    plat::testseam::ObserveOpenedFiles([&opened](const std::string& path) { opened.push_back(path); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string reason = "the path \""s + c.shown + "\" holds a NUL byte";
        EXPECT_FALSE(plat::ResolvePath(c.path));
        std::string error;
        EXPECT_EQ(plat::OpenFile(c.path, plat::kAnyFileSize, &error), nullptr);
        EXPECT_EQ(error, reason);
        // Cleared so that ReadWholeFile has to supply the reason itself instead of passing on the
        // text OpenFile left.
        error.clear();
        EXPECT_FALSE(plat::ReadWholeFile(c.path, &error));
        EXPECT_EQ(error, reason);
    }
    plat::testseam::ObserveOpenedFiles(nullptr);
    // A null result alone would also fit a file opened and closed again; the empty list rules that
    // out.
    EXPECT_TRUE(opened.empty());
}

// The seam's observer hears each opened file under the path it was found at, from any thread, and nothing
// that was not opened; once replaced by none it hears nothing more.
TEST_F(FileSystemTest, TheOpenedFilesObserverHearsEachOpenedFileByItsResolvedPath) {
    std::vector<std::string> heard;
    plat::testseam::ObserveOpenedFiles([&heard](const std::string& path) { heard.push_back(path); });
    std::fclose(plat::OpenFile("DATA\\txt\\mapdata\\STAGE01DATA.txt", plat::kLargestTextFile));
    // Joining at once keeps the two push_back calls from overlapping and fixes their order in the
    // list.
    std::thread([] { plat::ReadWholeFile("data/txt/mapdata/stage01data.txt"); }).join();
    EXPECT_FALSE(plat::ReadWholeFile("data/txt/mapdata/stage09data.txt"));
    EXPECT_FALSE(plat::ReadWholeFile("data/txt/mapdata"));
    plat::testseam::ObserveOpenedFiles(nullptr);
    // This path does exist, so only the removed observer keeps the list at two entries.
    plat::ReadWholeFile("data/Txt/mapData/Stage01Data.txt");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"data/Txt/mapData/Stage01Data.txt", "data/Txt/mapData/Stage01Data.txt"}));
}

}  // namespace
