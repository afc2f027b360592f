// The data files' entries with their lines, their two number forms, and the one form of a warning about them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/DataFile.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// Checks the data-file helpers from raw text to log line: splitting text into entries with line
// numbers, reading a file, parsing decimals and integers, and wording warnings. Most tests are
// tables of input and expected result, so a new edge case is usually one more row. This helper
// flattens entries into pairs of text and line, which lets a whole split be compared and printed
// at once.
Entries TextsAndLines(const std::vector<DataEntry>& entries) {
    Entries out;
    for (const DataEntry& entry : entries) out.emplace_back(entry.text, entry.line);
    return out;
}

TEST(DataFileTest, EntriesAreRunsWithoutWhiteSpaceNumberedByTheLineTheyStartOn) {
    const struct {
        std::string text;
        Entries want;
    } cases[] = {
        {"a:1\nb:2\n", {{"a:1", 1}, {"b:2", 2}}},
        {"a:1\r\nb:2", {{"a:1", 1}, {"b:2", 2}}},  // the last entry counts without a line break
        {"  x y\tz \n\n\nw", {{"x", 1}, {"y", 1}, {"z", 1}, {"w", 4}}},
        {"\v\f\r", {}},
        {"", {}},
        {std::string("a\0b c", 5), {{std::string("a\0b", 3), 1}, {"c", 1}}},  // a NUL byte is no white space
        {"//,x,z\n0,-250,0,game", {{"//,x,z", 1}, {"0,-250,0,game", 2}}},
    };
    // Printable keeps control bytes and the NUL visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(TextsAndLines(SplitDataEntries(c.text)), c.want) << Printable(c.text);
}

TEST(DataFileTest, AFileIsReadThroughThePlatformAndAMissingOneGivesNothingWithTheReason) {
    const std::filesystem::path folder = scratch::MakeFolder();
    // The temporary stream closes at the end of this statement, so the contents are on disk before
    // the read below.
    std::ofstream(folder / "list.txt", std::ios::binary) << "one\n two";
    const std::optional<std::vector<DataEntry>> entries = ReadDataEntries((folder / "list.txt").string());
    ASSERT_TRUE(entries.has_value());
    EXPECT_EQ(TextsAndLines(*entries), (Entries{{"one", 1}, {"two", 2}}));
    std::string why;
    EXPECT_FALSE(ReadDataEntries((folder / "none.txt").string(), &why).has_value());
    EXPECT_EQ(why, "no such file");
    std::filesystem::remove_all(folder);
}

// Parsing stops at the first character that cannot continue the number, so 1e gives 1 and 0x10
// gives 0. A number outside float's range is refused, not turned into infinity or zero: 1e39 is
// above the largest float, about 3.4e38, and 1e-50 is below the smallest positive one.
TEST(DataFileTest, ADecimalIsTheLongestDecimalNumberAtTheStartAndAnythingElseKeepsTheValue) {
    const struct {
        const char* field;
        float want;  // 7 when the value must stay
    } cases[] = {
        {"0.33", 0.33f},     {"  -12.5e1", -125.0f},
        {"+3", 3.0f},        {".5", 0.5f},
        {"5.", 5.0f},        {"2.5abc", 2.5f},
        {"1e", 1.0f},        {"1e+", 1.0f},
        {"0x10", 0.0f},      {"1,2", 1.0f},
        {"1e-50", 7.0f},     {"1e39", 7.0f},
        {"-1e39", 7.0f},     {"inf", 7.0f},
        {"nan", 7.0f},       {"abc", 7.0f},
        {"", 7.0f},          {".", 7.0f},
        {"+-1", 7.0f},       {"-", 7.0f},
        {"\t\n 8", 8.0f},    {"0", 0.0f},
        {"-0", -0.0f},       {"1e309", 7.0f},
        {"3.4e38", 3.4e38f},
    };
    for (const auto& c : cases) {
        // Starting from 7 shows whether a refused field left the value alone. No row may hold a
        // field that really reads as 7, because the expected return value is derived from it two
        // lines below.
        float value = 7.0f;
        const bool read = ReadDecimal(c.field, value);
        EXPECT_EQ(value, c.want) << c.field;
        EXPECT_EQ(read, c.want != 7.0f) << c.field;
    }
}

// The limits are exact and nothing is clamped: 2147483647 is read, while one more gives no value.
// A fraction is cut off, so 2.9 gives 2. The lowest value is written as -2147483647 - 1 because
// 2147483648, before the minus applies, does not fit a 32-bit int.
TEST(DataFileTest, AnIntegerIsTheDecimalIntegerAtTheStartWithinThirtyTwoBits) {
    const struct {
        const char* field;
        std::optional<std::int32_t> want;
    } cases[] = {
        {"16", 16},
        {" +3", 3},
        {"-5", -5},
        {"4copies", 4},
        {"2.9", 2},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"-2147483649", std::nullopt},
        {"many", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadInteger(c.field), c.want) << c.field;
}

TEST(DataFileTest, AWarningNamesTheFileAndLineOrTheFileAloneAndShowsBytesPrintably) {
    const logcapture::LogCapture log;
    WarnOfData("map", "data/txt/mapdata/stage01data.txt", 4, "boundary dis=%s is not a decimal number", "1e309");
    WarnOfData("scene", "data/txt/GameMeshDataPath.txt", 0, "lists nothing");
    // The explicit length of 4 keeps the NUL and the two bytes after it; each unprintable byte
    // comes out as \x and two capital hex digits.
    WarnOfData("combat", "", 0, "enemy line \"%s\"", Printable(std::string("a\0\x7f\xff", 4)).c_str());
    WarnOfDataOnce("combat", "datafile-test-once", "data/txt/vehicledata/TankData.txt", 2, "ignored \"%s\"", "x");
    // Repeats the previous call with the same key and must add nothing, so five calls leave four
    // lines.
    WarnOfDataOnce("combat", "datafile-test-once", "data/txt/vehicledata/TankData.txt", 2, "ignored \"%s\"", "x");
    // Stops the test on a wrong count, since the checks below index the lines directly.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].text, "data/txt/mapdata/stage01data.txt:4: boundary dis=1e309 is not a decimal number");
    EXPECT_EQ(log.Lines()[0].tag, "map");
    EXPECT_EQ(log.Lines()[0].level, plat::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[1].text, "data/txt/GameMeshDataPath.txt: lists nothing");
    EXPECT_EQ(log.Lines()[2].text, "enemy line \"a\\x00\\x7F\\xFF\"");
    EXPECT_EQ(log.Lines()[3].text, "data/txt/vehicledata/TankData.txt:2: ignored \"x\"");
}

}  // namespace
