// The mission text as the game world's load reads it: the stage key picks the file, the file's last
// white-space separated entry is the text, and a file that gives nothing leaves the text as it was, with a warning
// that names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "combat/interfaces/GameInfo.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace {

class MissionTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = scratch::MakeFolder();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        std::filesystem::create_directories("data/txt/mission");
    }
    void TearDown() override {
        GameInfo& info = GameInfo::GetInstance();
        info.missionText.clear();
        info.stageKey = "stage01";
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

TEST_F(MissionTextTest, TheTextIsTheLastEntryOfTheStagesFileAndNothingReadableKeepsThePreviousOne) {
    const struct {
        const char* stageKey;
        std::optional<std::string> file;  // the content of the stage's file; none when there is no file
        const char* want;
        const char* warning;  // what the warning on the file says, or nothing when none is given
    } cases[] = {
        {"stage01", "First_line\nSecond_line\n", "Second_line", nullptr},
        {"stage02", "First_line\r\nSecond_line", "Second_line", nullptr},
        {"stage03", "Burn the fuel\n", "fuel", nullptr},
        // A no-break space is no white space to the entry rule: it joins the words of a text shown whole.
        {"stage03",
         "Burn\xC2\xA0the\xC2\xA0"
         "fuel\n",
         "Burn\xC2\xA0the\xC2\xA0"
         "fuel",
         nullptr},
        {"stage01", std::string("\x96\xB3\x8C\xF8", 4), "\x96\xB3\x8C\xF8", nullptr},
        {"stage01", "", "previous", "holds no mission text"},
        {"stage02", " \n\t\n", "previous", "holds no mission text"},
        {"stage03", std::nullopt, "previous", "cannot be read"},
        {"stage04", "Unused", "previous", nullptr},
        {"title", "Unused", "previous", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stageKey + std::string(" ") + c.file.value_or("<missing>"));
        const std::string number = std::string(c.stageKey).substr(std::string(c.stageKey).size() - 2);
        const std::string path = "data/txt/mission/mission" + number + ".txt";
        std::filesystem::remove(path);
        if (c.file) std::ofstream(path, std::ios::binary) << *c.file;
        GameInfo& info = GameInfo::GetInstance();
        info.stageKey = c.stageKey;
        info.missionText = "previous";
        const logcapture::LogCapture log;
        info.LoadMissionText();
        EXPECT_EQ(info.missionText, c.want);
        if (c.warning) {
            const auto warned = log.Containing(path);
            ASSERT_EQ(warned.size(), 1u);
            EXPECT_EQ(warned[0].level, plat::LogLevel::Warning);
            EXPECT_NE(warned[0].text.find(c.warning), std::string::npos) << warned[0].text;
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

}  // namespace
