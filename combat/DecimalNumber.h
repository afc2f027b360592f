// The numbers of the game's text files: plain C-locale decimals, read as the C library's string-to-float
// conversion reads them (leading blanks skipped, the longest number at the start taken, the rest of the field
// ignored) but refusing what is not a decimal number: hex forms, "inf" and "nan", and values beyond float range.
#pragma once

#include <string_view>

// The decimal number at the start of `text` into `value`, and true; false with `value` untouched when the text
// does not begin with one or the number does not fit in a float (overflow, or a non-zero value that underflows).
bool ReadLeadingDecimal(std::string_view text, float& value);
