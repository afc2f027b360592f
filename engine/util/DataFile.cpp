#include "engine/util/DataFile.h"

#include "platform/log/Log.h"
#include "platform/os/FileSystem.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <limits>

namespace {

// White space as the standard word extraction of the C locale knows it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpace(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    return at;
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

std::size_t SkipSign(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// The length of the longest decimal number at `start`; 0 when there is none. An exponent mark not followed by
// digits is not part of the number.
std::size_t DecimalLength(std::string_view text, std::size_t start) {
    std::size_t at = SkipSign(text, start);
    const std::size_t integerEnd = SkipDigits(text, at);
    bool anyDigit = integerEnd > at;
    at = integerEnd;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, at + 1);
        anyDigit = anyDigit || fractionEnd > at + 1;
        at = fractionEnd;
    }
    if (!anyDigit) return 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t exponent = SkipSign(text, at + 1);
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent) at = exponentEnd;
    }
    return at - start;
}

// "FILE:LINE: ", "FILE: ", or nothing for a text that came from no file. A file named in another data file can
// hold any byte; a NUL would end the whole warning there.
std::string Place(const std::string& file, int line) {
    if (file.empty()) return {};
    const std::string shown = plat::Printable(file);
    return (line > 0 ? shown + ":" + std::to_string(line) : shown) + ": ";
}

}  // namespace

std::vector<DataEntry> SplitDataEntries(std::string_view text) {
    std::vector<DataEntry> entries;
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (IsSpace(text[i])) {
            if (text[i] == '\n') ++line;
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        entries.push_back({std::string(text.substr(start, i - start)), line});
    }
    return entries;
}

std::optional<std::vector<DataEntry>> ReadDataEntries(const std::string& path, std::string* error) {
    const std::optional<std::string> bytes = plat::ReadWholeFile(path, error);
    if (!bytes) return std::nullopt;
    return SplitDataEntries(*bytes);
}

bool ReadDecimal(std::string_view field, float& value) {
    const std::size_t start = SkipSpace(field);
    const std::size_t length = DecimalLength(field, start);
    if (length == 0) return false;
    const std::string number(field.substr(start, length));
    errno = 0;
    const float read = std::strtof(number.c_str(), nullptr);
    // ERANGE: beyond float range, or a non-zero value too small for one; both are refused.
    if (errno == ERANGE || !std::isfinite(read)) return false;
    value = read;
    return true;
}

std::optional<std::int32_t> ReadInteger(std::string_view field) {
    const std::size_t start = SkipSpace(field);
    const std::size_t digits = SkipSign(field, start);
    const std::size_t end = SkipDigits(field, digits);
    if (end == digits) return std::nullopt;
    const std::string number(field.substr(start, end - start));
    errno = 0;
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void WarnOfData(const char* tag, const std::string& file, int line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = plat::FormatText(format, arguments);
    va_end(arguments);
    plat::LogWarning(tag, "%s%s", Place(file, line).c_str(), text.c_str());
}

void WarnOfDataOnce(const char* tag, std::string_view key, const std::string& file, int line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = plat::FormatText(format, arguments);
    va_end(arguments);
    plat::LogOnce(plat::LogLevel::Warning, tag, key, "%s%s", Place(file, line).c_str(), text.c_str());
}
