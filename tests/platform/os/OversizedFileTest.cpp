// A file larger than its reader takes is refused before it is read, with its size in the reason; a file at the
// limit is read. The large files are sparse, so these tests take neither the memory nor the disk they claim.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/mesh/XFile.h"
#include "platform/os/FileSystem.h"
#include "platform/riff/RiffFile.h"
#include "tests/support/ScratchFolder.h"

namespace plat::testing {
namespace {

constexpr std::uint64_t kGibibyte = std::uint64_t{1} << 30;

class OversizedFileTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A file at `name` that begins with `bytes` and is `size` bytes long, the rest a hole.
    std::string Write(const std::string& name, const std::string& bytes, std::uint64_t size) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        std::filesystem::resize_file(path, size);
        return path.string();
    }

    const std::filesystem::path folder_ = scratch::MakeFolder();
};

TEST_F(OversizedFileTest, EachReaderRefusesAFileOverItsLimitNamingTheSize) {
    using Reader = std::function<bool(const std::string& path, std::string& error)>;
    const struct {
        const char* name;
        const char* file;
        const char* begins;
        std::uint64_t size;
        Reader read;
    } cases[] = {
        {"text file, one byte over", "stage01data.txt", "ground:a.x\n", kLargestTextFile + 1,
         [](const std::string& path, std::string& error) { return ReadWholeFile(path, &error).has_value(); }},
        {"text file", "GameTexDataPath.txt", "data/map/sky.png\n", kGibibyte,
         [](const std::string& path, std::string& error) { return ReadWholeFile(path, &error).has_value(); }},
        {"stdio open", "table.csv", "1,2,3\n", 4097,
         [](const std::string& path, std::string& error) {
             std::FILE* file = OpenFile(path, 4096, &error);
             if (file) std::fclose(file);
             return file != nullptr;
         }},
        {"mesh", "stage01.x", "xof 0303txt 0032\n", kGibibyte,
         [](const std::string& path, std::string& error) {
             MeshData mesh;
             return LoadXFile(path, mesh, error);
         }},
        {"RIFF file", "Game.wav", "RIFF", kGibibyte,
         [](const std::string& path, std::string& error) {
             RiffFile file;
             return file.Open(path, 4096, std::uint64_t{128} << 20, &error);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.file, c.begins, c.size);
        std::string error;
        EXPECT_FALSE(c.read(path, error));
        EXPECT_NE(error.find("is " + std::to_string(c.size) + " bytes long"), std::string::npos) << error;
    }
}

TEST_F(OversizedFileTest, AFileAtItsLimitIsReadWhole) {
    const std::string path = Write("stage01data.txt", "ground:a.x\n", kLargestTextFile);
    std::string error;
    const std::optional<std::string> bytes = ReadWholeFile(path, &error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(bytes->size(), kLargestTextFile);
    EXPECT_EQ(bytes->substr(0, 11), "ground:a.x\n");
}

}  // namespace
}  // namespace plat::testing
