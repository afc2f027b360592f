// UTF-8 decoding: the game's texts are UTF-8 throughout.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

// The length in bytes (1 to 4) of the whole character that starts at `at`, or 0 when the bytes there are not
// one: a stray continuation byte, a malformed sequence, or a character the text ends before it is whole.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

// The number of bytes at the end of the text that begin a character it cuts short (0 when its last character is
// whole, or malformed rather than unfinished): a text typed byte by byte ends so while a character is half typed.
std::size_t UnfinishedUtf8Tail(std::string_view text);

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace plat
