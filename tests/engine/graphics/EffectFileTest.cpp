// Effect files that do not load: the game's box each time, as before, and one warning per path in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/graphics/EffectFile.h"
#include "platform/os/TestSeam.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

namespace graphics_testing {
namespace {

using EffectFileTest = ScriptedBoxGraphicsTest;

TEST_F(EffectFileTest, AnUnreadableFileShowsItsBoxEachTimeAndWarnsOnce) {
    const std::filesystem::path folder = scratch::MakeFolder();
    // A directory carrying an effect's name exists but cannot be read as a file, while Broken.fx
    // can be read but fails on its contents. The two paths therefore fail at different stages, and
    // both must give nullptr.
    const std::string directory = (folder / "ShockBlur.fx").string();
    std::filesystem::create_directories(directory);
    const std::string broken = (folder / "Broken.fx").string();
    std::ofstream(broken) << "@technique T\n@pass P vertex=V fragment=F\n";
    const logcapture::LogCapture log;
    // The list of shown boxes is not assumed to start empty, so later checks count from this mark:
    // two requests for two paths add four.
    const std::size_t boxes = plat::testseam::ShownMessageBoxes().size();
    for (int request = 0; request < 2; ++request) {
        for (const std::string& path : {directory, broken}) {
            // Each load shows one box, so one answer is queued just before it.
            plat::testseam::QueueMessageBoxAnswer(plat::MessageBoxResult::Ok);
            EXPECT_EQ(LoadEffectFile(path.c_str()), nullptr) << path;
        }
    }
    ASSERT_EQ(plat::testseam::ShownMessageBoxes().size(), boxes + 4);
    // The directory is requested first, so the box at the old count is its own.
    const std::string& unreadable = plat::testseam::ShownMessageBoxes()[boxes].text;
    EXPECT_EQ(unreadable, "Cannot open the effect file " + directory + ": is a directory");
    for (const std::string& path : {directory, broken}) {
        const auto lines = log.Containing(path);
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_EQ(lines[0].level, plat::LogLevel::Warning);
        // Both requests are counted although only the first wrote a line.
        EXPECT_EQ(plat::LogOnceCount(path), 2u);
    }
    EXPECT_NE(log.Containing(directory)[0].text.find("is a directory"), std::string::npos);
    EXPECT_NE(log.Containing(broken)[0].text.find("vertex="), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace graphics_testing
