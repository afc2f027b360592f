// ReadLeadingDecimal: see the header.
#include "combat/DecimalNumber.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// The length of the longest decimal number at `start`: [sign] (digits [. digits] | . digits) [e [sign] digits];
// 0 when there is none. An exponent mark not followed by digits is not part of the number.
std::size_t DecimalLength(std::string_view text, std::size_t start) {
    std::size_t at = start;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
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
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t exponentEnd = SkipDigits(text, exponent);
        if (exponentEnd > exponent) at = exponentEnd;
    }
    return at - start;
}

}  // namespace

bool ReadLeadingDecimal(std::string_view text, float& value) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    const std::size_t length = DecimalLength(text, start);
    if (length == 0) return false;
    const std::string number(text.substr(start, length));
    errno = 0;
    const float read = std::strtof(number.c_str(), nullptr);
    // ERANGE: beyond float range, or a non-zero value too small for one; both are refused like std::stof.
    if (errno == ERANGE || !std::isfinite(read)) return false;
    value = read;
    return true;
}
