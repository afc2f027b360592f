// Opening the game's data files. Paths are relative to the working directory and were written for a
// case-insensitive file system with '\' separators, so a path that does not exist as given is tried again with
// '\' as '/' and then with letter case ignored, component by component.
//
// Only a regular file is a game file: a directory, a named pipe, a socket or a device in its place is a failed
// open, and nothing here ever waits for one (a pipe without a writer would hold the open, and the loading
// thread or the frame with it, for good). A file larger than its reader takes is refused before a byte of it is
// read. A path holding a NUL byte names no file: the part before the byte, which the system would open, may
// name another one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace plat {

// The largest text file (a table, a list, a mission text, an effect source) the game reads: its largest runs to
// a few kilobytes.
inline constexpr std::uint64_t kLargestTextFile = std::uint64_t{1} << 20;
// For a reader that checks the size itself, once it has seen the file's first bytes.
inline constexpr std::uint64_t kAnyFileSize = UINT64_MAX;

// The path under which `path` exists on this file system, or nothing (always for a path holding a NUL byte).
std::optional<std::string> ResolvePath(const std::string& path);

// Opens `path` (resolved as above) for reading in binary; null when it does not exist, is not a regular file,
// is larger than `largest` bytes or cannot be opened, with the reason in `error` when given ("no such file",
// "is a directory", "is a named pipe, not a file", a size over the limit, a path holding a NUL byte shown with
// the byte as \x00, or the system's own).
std::FILE* OpenFile(const std::string& path, std::uint64_t largest, std::string* error = nullptr);

// The size in bytes of an open file; nothing when the system cannot tell.
std::optional<std::uint64_t> FileSize(std::FILE* file);

// Appends the rest of `file` to `bytes`; false (with the system's reason in `error` when given) on a read error.
bool ReadToEnd(std::FILE* file, std::string& bytes, std::string* error = nullptr);

// The whole file as bytes; nothing when it cannot be opened (as OpenFile, with `largest` as its limit) or
// read, with the reason in `error` when given. Never throws.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr,
                                         std::uint64_t largest = kLargestTextFile);

}  // namespace plat
