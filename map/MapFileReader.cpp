// The map files' entries and numbers: see the header.
#include "map/MapFileReader.h"

#include "combat/DecimalNumber.h"
#include "platform/os/FileSystem.h"

#include <charconv>
#include <limits>

namespace {

// White space as the standard word extraction of the C locale knows it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The start of the number in `text`: leading white space and one '+' skipped (from_chars takes only '-').
// Null when what follows is not a plain decimal (a second sign, hex, inf, nan).
const char* DecimalStart(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && IsSpace(*p)) ++p;
    if (p != end && *p == '+') {
        ++p;
        if (p != end && *p == '-') return nullptr;
    }
    const char* digits = (p != end && *p == '-') ? p + 1 : p;
    if (digits == end) return nullptr;
    if (*digits != '.' && (*digits < '0' || *digits > '9')) return nullptr;
    if (digits + 1 < end && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return nullptr;
    return p;
}

}  // namespace

std::optional<std::vector<MapFileEntry>> ReadMapFileEntries(const std::string& path) {
    const std::optional<std::string> bytes = plat::ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    std::vector<MapFileEntry> entries;
    int line = 1;
    for (std::size_t i = 0; i < bytes->size();) {
        if (IsSpace((*bytes)[i])) {
            if ((*bytes)[i] == '\n') ++line;
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < bytes->size() && !IsSpace((*bytes)[i])) ++i;
        entries.push_back({bytes->substr(start, i - start), line});
    }
    return entries;
}

bool ReadMapNumber(const std::string& text, float& value) {
    return DecimalStart(text) != nullptr && ReadLeadingDecimal(text, value);
}

std::optional<std::int32_t> ReadMapCount(const std::string& text, std::int32_t minimum, std::int32_t maximum,
                                         bool* clamped) {
    const char* start = DecimalStart(text);
    if (!start) return std::nullopt;
    const char* textEnd = text.data() + text.size();
    long long value = 0;
    const auto [end, error] = std::from_chars(start, textEnd, value);
    if (error == std::errc::invalid_argument) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        value = *start == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    }
    const long long kept = value < minimum ? minimum : (value > maximum ? maximum : value);
    if (clamped) *clamped = kept != value;
    return static_cast<std::int32_t>(kept);
}
