// Where data/ is looked for: the working directory first, then the program's own folder.
#include "platform/os/DataRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataRootTest, TheWorkingDirectoryComesFirstThenTheProgramsFolder) {
    const fs::path root = scratch::MakeFolder();
    const fs::path withData = root / "with", alsoWithData = root / "also", without = root / "without",
                   dataIsAFile = root / "file";
    fs::create_directories(withData / "data");
    fs::create_directories(alsoWithData / "data");
    fs::create_directories(without);
    fs::create_directories(dataIsAFile);
    std::ofstream(dataIsAFile / "data") << "not a folder";

    struct Case {
        fs::path working, executable;
        std::optional<fs::path> root;
    };
    const Case cases[] = {
        {withData, alsoWithData, withData},
        {without, alsoWithData, alsoWithData},
        {dataIsAFile, alsoWithData, alsoWithData},
        {fs::path(), alsoWithData, alsoWithData},  // the working directory is gone
        {without, fs::path(), std::nullopt},       // the program's folder cannot be told
        {without, dataIsAFile, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::FindDataRoot(c.working, c.executable), c.root) << c.working << " / " << c.executable;
    }
    fs::remove_all(root);
}

// The test program's folder holds no data/, so from a scratch folder neither place has it: nothing changes and
// both places are named.
TEST(DataRootTest, WithDataNowhereTheWorkingDirectoryStaysAndBothPlacesAreNamed) {
    ASSERT_FALSE(fs::exists(plat::ExecutableDirectory() / "data"));
    const fs::path previous = fs::current_path();
    const fs::path folder = fs::canonical(scratch::MakeFolder());
    fs::current_path(folder);
    std::string searched;
    EXPECT_FALSE(plat::EnterDataRoot(&searched));
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_NE(searched.find(folder.string()), std::string::npos) << searched;
    EXPECT_NE(searched.find(plat::ExecutableDirectory().string()), std::string::npos) << searched;
    fs::current_path(previous);
    fs::remove_all(folder);
}

}  // namespace
