/*
 * Turns printf-style calls into single log lines and hands each to the installed sink, or to
 * stderr when there is none. The sink and the per-key counts live in one process-wide state behind
 * a mutex, which is held while a line is written so that lines from different threads stay whole.
 * The plain calls format their text before taking that lock; the once form takes it first, because
 * its count decides whether there is anything to format.
 */
#include "platform/log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>

namespace plat {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, std::size_t, std::less<>> onceCounts;
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        case LogLevel::Info: return "info";
    }
    return "?";
}

// Called with the state's lock held.
void Write(LogState& state, LogLevel level, const char* tag, const std::string& text) {
    if (state.sink) {
        // The sink runs under the non-recursive lock, so it must not log or call SetLogSink
        // itself.
        state.sink(level, tag, text);
        return;
    }
    std::fprintf(stderr, "vordane [%s] %s: %s\n", LevelName(level), tag, text.c_str());
}

void LogFormatted(LogLevel level, const char* tag, const char* format, va_list args) {
    const std::string text = FormatText(format, args);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    Write(state, level, tag, text);
}

}  // namespace

std::string Printable(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte such as 0xE9 could be negative and
        // index outside kHex. A newline (0x0A) comes out as \x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F]};
        }
    }
    return out;
}

std::string FormatText(const char* format, va_list args) {
    va_list measure;
    // The measuring pass consumes its argument list, so it works on a copy and leaves `args` for
    // the second pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Covers both a formatting error (negative) and an empty result.
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra byte is for the terminating NUL, which lands on the string's own terminator: "%d"
    // with 42 measures 2 and passes 3.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void LogError(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogFormatted(LogLevel::Error, tag, format, args);
    va_end(args);
}

void LogWarning(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogFormatted(LogLevel::Warning, tag, format, args);
    va_end(args);
}

void LogInfo(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    LogFormatted(LogLevel::Info, tag, format, args);
    va_end(args);
}

bool LogOnce(LogLevel level, const char* tag, std::string_view key, const char* format, ...) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    auto found = state.onceCounts.find(key);
    if (found == state.onceCounts.end()) found = state.onceCounts.emplace(std::string(key), 0).first;
    // The count rises even when nothing is written, which is what LogOnceCount reports.
    if (found->second++ > 0) return false;
    va_list args;
    va_start(args, format);
    const std::string text = FormatText(format, args);
    va_end(args);
    Write(state, level, tag, text);
    return true;
}

std::size_t LogOnceCount(std::string_view key) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const auto found = state.onceCounts.find(key);
    return found == state.onceCounts.end() ? 0 : found->second;
}

void SetLogSink(LogSink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

}  // namespace plat
