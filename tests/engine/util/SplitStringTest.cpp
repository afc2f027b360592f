// SplitString drops empty fields wherever they occur and keeps everything else byte for byte.
#include <gtest/gtest.h>

#include "engine/util/SplitString.h"

namespace {

using Fields = std::vector<std::string>;

// Runs SplitString over a table of texts, delimiters and expected fields, comparing the whole
// result each time.
TEST(SplitStringTest, Table) {
    // A delimiter matches as a whole, from the left: "a::b:::c" at "::" leaves ":c" last. An empty
    // delimiter never splits.
    const struct {
        const char* text;
        const char* delimiter;
        Fields expected;
    } cases[] = {
        {"data/Sound/SE/shot.wav:8:TRUE", ":", {"data/Sound/SE/shot.wav", "8", "TRUE"}},
        {"drum,10,,20", ",", {"drum", "10", "20"}},
        {"", ",", {}},
        {",", ",", {}},
        {",,a,,", ",", {"a"}},
        {"a", ",", {"a"}},
        {"abc", "::", {"abc"}},
        {":", "::", {":"}},
        {"a::b:::c", "::", {"a", "b", ":c"}},
        {" x , y ", ",", {" x ", " y "}},
        {"id=3", "=", {"id", "3"}},
        {"Key:Value", ":", {"Key", "Value"}},
        {"aAa", "A", {"a", "a"}},
        {"ミッション:開始", ":", {"ミッション", "開始"}},
        {"whole", "", {"whole"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" at \"" + c.delimiter + "\"");
        // The old content must be replaced, not appended to, even where no field results.
        Fields out{"stale"};
        SplitString(out, c.text, c.delimiter);
        EXPECT_EQ(out, c.expected);
    }
}

}  // namespace
