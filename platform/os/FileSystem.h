// Opening the game's data files. Paths are relative to the working directory and were written for a
// case-insensitive file system with '\' separators, so a path that does not exist as given is tried again with
// '\' as '/' and then with letter case ignored, component by component.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace plat {

// The path under which `path` exists on this file system, or nothing.
std::optional<std::string> ResolvePath(const std::string& path);

// Opens `path` (resolved as above) with fopen's `mode`; null when it does not exist, is a directory or cannot be
// opened, with the reason in `error` when given ("no such file", "is a directory", or the system's own).
std::FILE* OpenFile(const std::string& path, const char* mode, std::string* error = nullptr);

// The whole file as bytes; nothing when it cannot be opened (as OpenFile) or read, with the reason in `error`
// when given. Never throws.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

}  // namespace plat
