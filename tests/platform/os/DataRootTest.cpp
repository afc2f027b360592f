// Where data/ is looked for: the working directory first, then the program's own folder, then the installed
// data folder.
#include "platform/os/DataRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataRootTest, TheWorkingDirectoryComesFirstThenTheProgramsFolderThenTheInstalledData) {
    const fs::path root = scratch::MakeFolder();
    const fs::path withData = root / "with", alsoWithData = root / "also", installed = root / "installed",
                   without = root / "without", dataIsAFile = root / "file";
    for (const fs::path& folder : {withData, alsoWithData, installed}) fs::create_directories(folder / "data");
    fs::create_directories(without);
    fs::create_directories(dataIsAFile);
    std::ofstream(dataIsAFile / "data") << "not a folder";

    struct Case {
        fs::path working, executable, installed;
        std::optional<fs::path> root;
    };
    const Case cases[] = {
        {withData, alsoWithData, installed, withData},
        {without, alsoWithData, installed, alsoWithData},
        {dataIsAFile, alsoWithData, installed, alsoWithData},
        {fs::path(), alsoWithData, installed, alsoWithData},  // the working directory is gone
        {without, without, installed, installed},             // an installed game started from elsewhere
        {without, dataIsAFile, installed, installed},
        {without, fs::path(), fs::path(), std::nullopt},  // the program's folder cannot be told
        {without, without, dataIsAFile, std::nullopt},
        {without, without, root / "not-installed", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::FindDataRoot(c.working, c.executable, c.installed), c.root)
            << c.working << " / " << c.executable << " / " << c.installed;
    }
    fs::remove_all(root);
}

// The installed data folder is found from the program's folder (with the default layout, bin/../share/vordane),
// so an installed tree moved as a whole still finds its data; a program whose folder cannot be told has none.
TEST(DataRootTest, TheInstalledDataFolderSitsAtOnePlaceRelativeToTheProgram) {
    const fs::path here = "/opt/game/bin", moved = "/home/player/games/vordane/bin";
    const fs::path installed = plat::InstalledDataRoot(here);
    EXPECT_EQ(installed.filename(), "vordane") << installed;
    EXPECT_NE(installed, here);
    EXPECT_EQ(installed.lexically_relative(here), plat::InstalledDataRoot(moved).lexically_relative(moved));
    EXPECT_EQ(plat::InstalledDataRoot(fs::path()), fs::path());
}

// The test program's folder holds no data/ and the build is not installed beside it, so from a scratch folder
// no place has it: nothing changes and every place looked in is named.
TEST(DataRootTest, WithDataNowhereTheWorkingDirectoryStaysAndEveryPlaceIsNamed) {
    const fs::path installed = plat::InstalledDataRoot(plat::ExecutableDirectory());
    ASSERT_FALSE(fs::exists(plat::ExecutableDirectory() / "data"));
    ASSERT_FALSE(fs::exists(installed / "data"));
    const fs::path previous = fs::current_path();
    const fs::path folder = fs::canonical(scratch::MakeFolder());
    fs::current_path(folder);
    std::string searched;
    EXPECT_FALSE(plat::EnterDataRoot(&searched));
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_NE(searched.find(folder.string()), std::string::npos) << searched;
    EXPECT_NE(searched.find(plat::ExecutableDirectory().string()), std::string::npos) << searched;
    EXPECT_NE(searched.find(installed.string()), std::string::npos) << searched;
    fs::current_path(previous);
    fs::remove_all(folder);
}

}  // namespace
