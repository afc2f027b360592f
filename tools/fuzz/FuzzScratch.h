// What the fuzz targets share: the readers open fixed paths under data/, so each fuzzer process works in a
// scratch folder of its own (removed at exit) and writes every input there as the file a reader opens. The log
// is silenced: a fuzzer makes every warning there is, millions of times.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>
#include <string>
#include <string_view>

namespace fuzz {

// Makes `<temp>/vordane-fuzz-<pid>` the working directory, with `folders` created below it; the first call
// only, later calls return at once.
void EnterScratchFolder(const std::vector<const char*>& folders);

// Writes the bytes as the file `path`, relative to the working directory, replacing what it held.
void WriteFile(const std::string& path, std::string_view bytes);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Ends the fuzzer with a report when a reader's result breaks what the game relies on.
void Require(bool holds, const char* what);

}  // namespace fuzz
