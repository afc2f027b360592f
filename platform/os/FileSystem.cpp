// Path resolution for the game's data files (see the header for the fallback order).
#include "platform/os/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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

}  // namespace

std::optional<std::string> ResolvePath(const std::string& path) {
    if (Exists(path)) return path;
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (Exists(slashed)) return slashed;
    return ResolveIgnoringCase(slashed);
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    const auto resolved = ResolvePath(path);
    return resolved ? std::fopen(resolved->c_str(), mode) : nullptr;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const auto resolved = ResolvePath(path);
    if (!resolved) return std::nullopt;
    std::ifstream in(*resolved, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace plat
