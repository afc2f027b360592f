/*
 * Captures what the logger writes and compares it with what was asked for. The fixture installs a
 * sink that appends each line to a vector, and the tests log first and then read that vector.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    plat::LogLevel level;
    std::string tag;
    std::string text;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tag and text arrive as views, so they are copied into strings that can still be read
        // after the call.
        plat::SetLogSink([this](plat::LogLevel level, std::string_view tag, std::string_view text) {
            lines_.push_back({level, std::string(tag), std::string(text)});
        });
    }
    // The sink holds this fixture's pointer, so it is replaced before the fixture is destroyed.
    void TearDown() override { plat::SetLogSink({}); }

    std::vector<Line> lines_;
};

TEST_F(LogTest, LinesCarryTheirLevelTagAndFormattedText) {
    plat::LogWarning("engine", "cannot read %s (%d)", "data/a.x", 2);
    plat::LogError("app", "%s", "no display");
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0].level, plat::LogLevel::Warning);
    EXPECT_EQ(lines_[0].tag, "engine");
    EXPECT_EQ(lines_[0].text, "cannot read data/a.x (2)");
    EXPECT_EQ(lines_[1].level, plat::LogLevel::Error);
}

TEST_F(LogTest, OnceWritesTheFirstLineOfAKeyAndCountsTheRest) {
    for (int i = 0; i < 3; ++i) plat::LogOnce(plat::LogLevel::Warning, "platform", "LogTest.key", "frame %d", i);
    plat::LogOnce(plat::LogLevel::Warning, "platform", "LogTest.other", "other");
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0].text, "frame 0");
    EXPECT_EQ(plat::LogOnceCount("LogTest.key"), 3u);
    EXPECT_EQ(plat::LogOnceCount("LogTest.unused"), 0u);
}

}  // namespace
