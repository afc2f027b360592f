// Path resolution for the game's data files (see the header for the fallback order).
#include "platform/os/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/os/TestSeam.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::exists(fs::path(path), error);
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The entry of directory `dir` whose name equals `name` ignoring letter case, or nothing.
std::optional<std::string> FindIgnoringCase(const std::string& dir, const std::string& name) {
    std::error_code error;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (EqualIgnoringCase(entry, name)) return entry;
    }
    return std::nullopt;
}

// Walks `path` ('/'-separated) component by component, taking the exact name where it exists and otherwise
// the first directory entry that matches it ignoring case.
std::optional<std::string> ResolveIgnoringCase(const std::string& path) {
    std::string resolved = path.starts_with('/') ? "/" : "";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;
        const std::string exact = resolved + component;
        if (component == "." || component == ".." || Exists(exact)) {
            resolved = exact;
        } else {
            const auto match = FindIgnoringCase(resolved, component);
            if (!match) return std::nullopt;
            resolved += *match;
        }
        if (end < path.size()) resolved += '/';
    }
    return Exists(resolved) ? std::optional(resolved) : std::nullopt;
}

// Null, with `reason` in `error` when the caller asked for it.
std::nullptr_t Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
}

// The system's text for the last error, safe on any thread (strerror is not).
std::string LastSystemError() { return std::generic_category().message(errno); }

// The test seam's observer of opened files; files are opened on the loading thread too.
std::mutex openedFilesMutex;
std::function<void(const std::string&)> openedFilesObserver;

void ReportOpened(const std::string& path) {
    const std::lock_guard lock(openedFilesMutex);
    if (openedFilesObserver) openedFilesObserver(path);
}

}  // namespace

std::optional<std::string> ResolvePath(const std::string& path) {
    if (Exists(path)) return path;
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (Exists(slashed)) return slashed;
    return ResolveIgnoringCase(slashed);
}

std::FILE* OpenFile(const std::string& path, const char* mode, std::string* error) {
    const auto resolved = ResolvePath(path);
    if (!resolved) return Fail(error, "no such file");
    // fopen opens a directory for reading too; reading from it would then fail with a less telling error.
    std::error_code statusError;
    if (fs::is_directory(fs::path(*resolved), statusError)) return Fail(error, "is a directory");
    std::FILE* file = std::fopen(resolved->c_str(), mode);
    if (!file) return Fail(error, LastSystemError());
    ReportOpened(*resolved);
    return file;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
    // stdio rather than a stream: a read error is a result here, never an exception.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(path, "rb", error), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) bytes.append(chunk, got);
    if (std::ferror(file.get())) {
        Fail(error, LastSystemError());
        return std::nullopt;
    }
    return bytes;
}

namespace testseam {

void ObserveOpenedFiles(std::function<void(const std::string& path)> observer) {
    const std::lock_guard lock(openedFilesMutex);
    openedFilesObserver = std::move(observer);
}

}  // namespace testseam

}  // namespace plat
