// A small writer of one-line JSON for the scenario runner's dump. Sections write their values through it, so
// that commas, quoting and number formats are the same everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the next value inside an object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(std::int64_t number);
    JsonWriter& Value(int number) { return Value(static_cast<std::int64_t>(number)); }
    JsonWriter& Value(unsigned number) { return Value(static_cast<std::int64_t>(number)); }
    // Shortest text that reads back as the same float; null for NaN and infinities.
    JsonWriter& Value(float number);
    JsonWriter& Value(bool flag);
    JsonWriter& Null();

    const std::string& Text() const { return text_; }

private:
    void Separate();

    std::string text_;
    // One entry per open object or array: whether it holds a value yet.
    std::vector<bool> hasValue_;
    bool afterKey_ = false;
};

}  // namespace scenario
