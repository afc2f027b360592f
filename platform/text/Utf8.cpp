// UTF-8 decoding for the text the game draws and shows.
#include "platform/text/Utf8.h"

namespace plat {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length that a character's first byte announces; 0 for a byte that cannot begin one.
std::size_t AnnouncedLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 0;
}

}  // namespace

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    const std::size_t length = AnnouncedLength(static_cast<unsigned char>(text[at]));
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!IsContinuation(static_cast<unsigned char>(text[at + k]))) return 0;
    return length;
}

std::size_t UnfinishedUtf8Tail(std::string_view text) {
    // A character is at most four bytes long, so its first byte lies among the last three.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const unsigned char c = static_cast<unsigned char>(text[text.size() - back]);
        if (IsContinuation(c)) continue;
        return AnnouncedLength(c) > back ? back : 0;
    }
    return 0;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharacterLength(text, i);
        if (length == 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        const unsigned char first = static_cast<unsigned char>(text[i]);
        // The first byte keeps the bits below its length marker.
        char32_t code = length == 1 ? first : first & (0xFFu >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(code);
        i += length;
    }
    return out;
}

}  // namespace plat
