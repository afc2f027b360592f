// The entry rule and the number forms of the map's text files (map data, object rows, object mesh paths,
// player starts, enemy lines): a file is a sequence of entries, each a maximal run of characters that are not
// white space, the last one read whether or not a line break follows it. Numbers are plain decimals
// (combat/DecimalNumber.h reads the floats; hex forms, which that reader would take as 0, are refused here).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct MapFileEntry {
    std::string text;
    int line = 0;  // 1-based line of the entry's first character, for warnings
};

// The entries of the file at `path`; nothing when it cannot be opened.
std::optional<std::vector<MapFileEntry>> ReadMapFileEntries(const std::string& path);

// The decimal number at the start of `text` into `value`, and true; false with `value` untouched when there is
// none, when it is out of the float range or written as hex, inf or nan.
bool ReadMapNumber(const std::string& text, float& value);

// The decimal integer at the start of `text`, clamped to [minimum, maximum] (a count too large to represent
// counts as too large, not as absent); nothing when there are no digits. `clamped` tells whether the file's
// value was changed.
std::optional<std::int32_t> ReadMapCount(const std::string& text, std::int32_t minimum, std::int32_t maximum,
                                         bool* clamped);
