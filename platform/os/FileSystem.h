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

// Opens `path` (resolved as above) with fopen's `mode`; null when it does not exist or cannot be opened.
std::FILE* OpenFile(const std::string& path, const char* mode);

// The whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace plat
