// What every reader of the game's text files shares: the entries of a file, its two forms of number and the
// form of a warning about it. Each reader keeps its own keys, columns and what a bad entry does.
//
// A data file is a sequence of entries separated by white space (blanks, tabs, line breaks), as the standard
// word extraction reads it: an entry never holds a blank, a line with blanks is several entries, and the last
// entry counts whether or not a line break follows it. Readers split entries into fields with SplitString.
#pragma once

#include "platform/log/Log.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DataEntry {
    std::string text;
    int line = 0;  // 1-based line of the entry's first byte
};

// The entries of `text`.
std::vector<DataEntry> SplitDataEntries(std::string_view text);

// The entries of the file at `path`, opened and read by the platform's file functions; nothing when it cannot
// be read, with the reason in `error` when given.
std::optional<std::vector<DataEntry>> ReadDataEntries(const std::string& path, std::string* error = nullptr);

// A decimal number at the start of `field` into `value`, and true: leading white space skipped, then the
// longest [sign] digits [. digits] [e [sign] digits] (digits before or after the point), the rest of the field
// ignored. False with `value` untouched when the field does not begin with one (so hex, "inf" and "nan" give
// only what decimal digits they start with, if any) or the number does not fit in a float.
bool ReadDecimal(std::string_view field, float& value);

// A decimal integer at the start of `field`, as the standard string-to-integer conversion reads one: leading
// white space, an optional sign, digits, the rest ignored. Nothing without digits or outside 32 bits.
std::optional<std::int32_t> ReadInteger(std::string_view field);

// Bytes a reader quotes from its file go into its warnings through the log's Printable.
using plat::Printable;

// A warning about a data file through the game's log, as "FILE:LINE: what is wrong" ("FILE: what is wrong"
// when `line` is 0, for what belongs to the whole file; only "what is wrong" for a text that came from no file,
// `file` empty).
void WarnOfData(const char* tag, const std::string& file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The same, written only the first time `key` is warned of (a file read again, such as the tank's on the U
// key, does not repeat itself).
void WarnOfDataOnce(const char* tag, std::string_view key, const std::string& file, int line, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
