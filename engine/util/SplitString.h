// The field splitter under every reader of the game's text files: key ":" value entries, comma-separated rows
// and key "=" value fields. Empty fields are dropped wherever they occur; fields keep their surrounding spaces.
#pragma once

#include <string>
#include <vector>

// Clears `out` and fills it with the non-empty fields of `text` between occurrences of `delimiter` (matched
// byte by byte, case-sensitively). An empty delimiter gives the whole non-empty text as one field.
void SplitString(std::vector<std::string>& out, std::string text, std::string delimiter);
