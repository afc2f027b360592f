// UTF-8 as the game's texts are read: whole characters decode to their code points, malformed bytes to U+FFFD,
// and a text that stops inside a character (one typed byte by byte) is told apart from one that is malformed.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

namespace {

TEST(Utf8Test, DecodesWholeCharactersAndReplacesMalformedBytes) {
    const struct {
        std::string text;
        std::u32string codes;
    } cases[] = {
        {"Go", U"Go"},
        {"a\xC2\xA0"
         "b",
         U"a\u00A0b"},
        {"\xE7\xB5\x82", U"\u7D42"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\x80"
         "a",
         U"\uFFFDa"},  // a stray continuation byte
        {"\xC2"
         "a",
         U"\uFFFDa"},                                   // a character cut short inside the text
        {"\xE7\xB5", U"\uFFFD\uFFFD"},                  // and at its end
        {std::string("\x96\xB3", 2), U"\uFFFD\uFFFD"},  // bytes of another code page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plat::DecodeUtf8(c.text), c.codes);
    }
}

TEST(Utf8Test, AnUnfinishedTailIsTheStartOfACharacterTheTextCutsShort) {
    const struct {
        std::string text;
        std::size_t tail;
    } cases[] = {
        {"", 0},
        {"Go", 0},
        {"Go\xC2", 1},
        {"Go\xC2\xA0", 0},
        {"\xE7", 1},
        {"\xE7\xB5", 2},
        {"\xE7\xB5\x82", 0},
        {"\xF0\x9F\x98", 3},
        {"a\x80", 0},         // a stray continuation byte is malformed, not unfinished
        {"\xC2\xA0\xA0", 0},  // nor is one after a whole character
        {"\x80\x80\x80\x80", 0},
        {"\xFF", 0},  // a byte that begins no character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(plat::UnfinishedUtf8Tail(c.text), c.tail);
    }
}

}  // namespace
