/*
 * Builds JSON text by appending to one string, with a stack of flags, one per open object or
 * array, telling whether a comma is due. Every value, and every key, passes through Separate
 * before its own text goes in. Calls must nest: each End call pops the flag its Begin pushed, and
 * a Key must be followed by exactly one value.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/text/Utf8.h"

namespace scenario {

// In {"a":1,"b":2} the key a finds the flag false and sets it, 1 only clears afterKey_, and the
// key b finds the flag true and so gets the comma. At top level the stack is empty and nothing is
// added.
void JsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasValue_.empty()) {
        if (hasValue_.back()) text_ += ',';
        hasValue_.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    // Runs before the push, since the comma belongs to the enclosing container.
    Separate();
    text_ += '{';
    hasValue_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    text_ += '}';
    hasValue_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    text_ += '[';
    hasValue_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    text_ += ']';
    hasValue_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    Value(key);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view text) {
    Separate();
    text_ += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    text_ += escaped;
                } else if (static_cast<unsigned char>(c) < 0x80) {
                    text_ += c;
                } else if (const std::size_t length = plat::Utf8CharacterLength(text, i)) {
                    text_ += text.substr(i, length);
                    // The loop's own ++i steps over the character's last byte.
                    i += length - 1;
                } else {
                    // JSON holds whole characters only: a byte that is none (the first byte of a character typed
                    // halfway, say) is written as the replacement character.
                    text_ += "\\ufffd";
                }
        }
    }
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Value(std::int64_t number) {
    Separate();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::Value(float number) {
    // Returns before Separate because Null calls it; a second call would add a stray comma.
    if (!std::isfinite(number)) return Null();
    Separate();
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text_.append(digits, end);
    return *this;
}

JsonWriter& JsonWriter::Value(bool flag) {
    Separate();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    text_ += "null";
    return *this;
}

}  // namespace scenario
