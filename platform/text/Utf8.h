// UTF-8 decoding: the game's texts are UTF-8 throughout.
#pragma once

#include <string>

namespace plat {

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace plat
