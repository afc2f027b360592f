/*
 * Picks the game's data folder and moves the process into it. EnterDataRoot gathers the
 * candidates, lets FindDataRoot choose among them and changes directory last. A candidate that
 * cannot be determined becomes an empty path, which the search passes over.
 */
#include "platform/os/DataRoot.h"

#include <system_error>

// The path from the installed program's folder to the installed data folder, set by the build.
#ifndef VORDANE_INSTALLED_DATA_ROOT
#error "VORDANE_INSTALLED_DATA_ROOT must be defined by the build (see platform/CMakeLists.txt)"
#endif

namespace plat {

namespace {

namespace fs = std::filesystem;

// Without the empty check, an empty path joined with "data" would test the current directory
// instead. A folder that cannot be examined counts as holding none.
bool HoldsData(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder / "data", error);
}

}  // namespace

std::optional<fs::path> FindDataRoot(const fs::path& workingDirectory, const fs::path& executableDirectory,
                                     const fs::path& installedDataRoot) {
    // The order is the priority: the first match wins.
    for (const fs::path& folder : {workingDirectory, executableDirectory, installedDataRoot}) {
        if (HoldsData(folder)) return folder;
    }
    return std::nullopt;
}

fs::path ExecutableDirectory() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

fs::path InstalledDataRoot(const fs::path& executableDirectory) {
    if (executableDirectory.empty()) return {};
    // Folds ".." by text alone, without following links: /usr/bin with ../share/x gives
    // /usr/share/x.
    return (executableDirectory / VORDANE_INSTALLED_DATA_ROOT).lexically_normal();
}

bool EnterDataRoot(std::string* searched) {
    std::error_code error;
    const fs::path workingDirectory = fs::current_path(error);
    const fs::path executableDirectory = ExecutableDirectory();
    const fs::path installedDataRoot = InstalledDataRoot(executableDirectory);
    const std::optional<fs::path> root = FindDataRoot(workingDirectory, executableDirectory, installedDataRoot);
    // `searched` is written only on failure, and must then not be null.
    if (!root) {
        *searched = "the working directory " + workingDirectory.string() + ", the program's folder " +
            executableDirectory.string() + " and the installed data folder " + installedDataRoot.string();
        return false;
    }
    if (*root == workingDirectory) return true;
    // Success clears `error`, so an earlier failure of the working directory lookup does not reach
    // the result.
    fs::current_path(*root, error);
    if (error) *searched = root->string() + " (it cannot be made the working directory: " + error.message() + ")";
    return !error;
}

}  // namespace plat
