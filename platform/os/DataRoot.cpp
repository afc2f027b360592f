// The data root: see the header.
#include "platform/os/DataRoot.h"

#include <system_error>

namespace plat {

namespace {

namespace fs = std::filesystem;

bool HoldsData(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder / "data", error);
}

}  // namespace

std::optional<fs::path> FindDataRoot(const fs::path& workingDirectory, const fs::path& executableDirectory) {
    if (HoldsData(workingDirectory)) return workingDirectory;
    if (HoldsData(executableDirectory)) return executableDirectory;
    return std::nullopt;
}

fs::path ExecutableDirectory() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

bool EnterDataRoot(std::string* searched) {
    std::error_code error;
    const fs::path workingDirectory = fs::current_path(error);
    const fs::path executableDirectory = ExecutableDirectory();
    const std::optional<fs::path> root = FindDataRoot(workingDirectory, executableDirectory);
    if (!root) {
        *searched = "the working directory " + workingDirectory.string() + " and the program's folder " +
            executableDirectory.string();
        return false;
    }
    if (*root == workingDirectory) return true;
    fs::current_path(*root, error);
    if (error) *searched = root->string() + " (it cannot be made the working directory: " + error.message() + ")";
    return !error;
}

}  // namespace plat
