// The one log of the game and its tools: printf-style lines with a level and the tag of the layer that writes
// them ("platform", "engine", "combat", "map", "scene", "app", or a tool's name), written to stderr as
// "vordane [warning] engine: text". Bad content (a missing file, a malformed row) is a warning that names the
// file; a line that could repeat every frame goes through the Once form, which writes the first and counts the
// rest. Any thread may log; lines never interleave.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

enum class LogLevel { Error, Warning, Info };

void LogError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogWarning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void LogInfo(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Writes the line only the first time `key` is logged through this call (per process); later calls with the
// same key are counted and write nothing. Returns true when the line was written.
bool LogOnce(LogLevel level, const char* tag, std::string_view key, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// How often LogOnce was called with `key`, written or not.
std::size_t LogOnceCount(std::string_view key);

// The text of a printf-style format and its arguments, as the log writes it; for callers that add to it.
std::string FormatText(const char* format, va_list args);

// The text as it can stand in a log line: bytes outside printable ASCII as \xNN (a NUL byte included, which
// would otherwise end the line's text there).
std::string Printable(std::string_view text);

// Tests: every line goes to `sink` instead of stderr until it is reset with an empty function.
using LogSink = std::function<void(LogLevel level, std::string_view tag, std::string_view text)>;
void SetLogSink(LogSink sink);

}  // namespace plat
