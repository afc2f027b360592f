#include "platform/os/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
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

// A path read from a data file can hold a NUL byte; the system's calls would stop at it and open the file
// that the part before it names, so such a path names no file.
bool HoldsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

// Null, with `reason` in `error` when the caller asked for it.
std::nullptr_t Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
}

// The system's text for the last error, safe on any thread (strerror is not).
std::string LastSystemError() { return std::generic_category().message(errno); }

// Why the file of `status` is not read: it is no regular file, or larger than `largest` bytes; nothing when
// it is read.
std::optional<std::string> Refusal(const struct stat& status, std::uint64_t largest) {
    if (S_ISDIR(status.st_mode)) return "is a directory";
    if (S_ISFIFO(status.st_mode)) return "is a named pipe, not a file";
    if (S_ISSOCK(status.st_mode)) return "is a socket, not a file";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "is a device, not a file";
    if (!S_ISREG(status.st_mode)) return "is not a regular file";
    if (static_cast<std::uint64_t>(status.st_size) > largest)
        return "is " + std::to_string(status.st_size) + " bytes long, over the limit of " + std::to_string(largest) +
            " bytes";
    return std::nullopt;
}

// The test seam's observer of opened files; files are opened on the loading thread too.
std::mutex openedFilesMutex;
std::function<void(const std::string&)> openedFilesObserver;

void ReportOpened(const std::string& path) {
    const std::lock_guard lock(openedFilesMutex);
    if (openedFilesObserver) openedFilesObserver(path);
}

}  // namespace

std::optional<std::string> ResolvePath(const std::string& path) {
    if (HoldsNul(path)) return std::nullopt;
    if (Exists(path)) return path;
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (Exists(slashed)) return slashed;
    return ResolveIgnoringCase(slashed);
}

std::FILE* OpenFile(const std::string& path, std::uint64_t largest, std::string* error) {
    // The caller's warning prints the path up to the NUL byte: the reason shows all of it.
    if (HoldsNul(path)) return Fail(error, "the path \"" + Printable(path) + "\" holds a NUL byte");
    const auto resolved = ResolvePath(path);
    if (!resolved) return Fail(error, "no such file");
    // Looked at before it is opened (opening a device can do something of its own), and again once open, in
    // case it was replaced in between; the open itself never waits, not even for a pipe.
    struct stat status {};
    if (::stat(resolved->c_str(), &status) != 0) return Fail(error, LastSystemError());
    if (auto refusal = Refusal(status, largest)) return Fail(error, std::move(*refusal));
    const int descriptor = ::open(resolved->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return Fail(error, LastSystemError());
    std::optional<std::string> refusal =
        ::fstat(descriptor, &status) != 0 ? LastSystemError() : Refusal(status, largest);
    // The descriptor stays non-blocking: reads of a regular file never wait either way.
    std::FILE* file = refusal ? nullptr : ::fdopen(descriptor, "rb");
    if (!file) {
        if (!refusal) refusal = LastSystemError();
        ::close(descriptor);
        return Fail(error, std::move(*refusal));
    }
    ReportOpened(*resolved);
    return file;
}

std::optional<std::uint64_t> FileSize(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

bool ReadToEnd(std::FILE* file, std::string& bytes, std::string* error) {
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, got);
    if (std::ferror(file)) {
        Fail(error, LastSystemError());
        return false;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error, std::uint64_t largest) {
    // stdio rather than a stream: a read error is a result here, never an exception.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenFile(path, largest, error), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    if (!ReadToEnd(file.get(), bytes, error)) return std::nullopt;
    return bytes;
}

namespace testseam {

void ObserveOpenedFiles(std::function<void(const std::string& path)> observer) {
    const std::lock_guard lock(openedFilesMutex);
    openedFilesObserver = std::move(observer);
}

}  // namespace testseam

}  // namespace plat
