// Where the game's data/ folder is. The game opens its files as "data/..." relative to the working directory,
// which is the first place looked. Started from anywhere else (the source folder, a desktop launcher) it would
// find none of them, so when the working directory holds no data/ folder the executable's own folder is tried
// (a build folder holds data/ beside the game), and then the installed data folder, which `cmake --install`
// fills at a place fixed relative to the installed program (its prefix's share/vordane beside bin/). The
// folder found becomes the working directory: every relative path the game opens, on any thread and through
// every fallback of FileSystem.h, then finds the same files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat {

// The first of `workingDirectory`, `executableDirectory` and `installedDataRoot` that holds a data/ folder.
std::optional<std::filesystem::path> FindDataRoot(const std::filesystem::path& workingDirectory,
                                                  const std::filesystem::path& executableDirectory,
                                                  const std::filesystem::path& installedDataRoot);

// The folder of the running program; empty when it cannot be told.
std::filesystem::path ExecutableDirectory();

// Where an installed program's data/ is: `executableDirectory` joined with the path from the installed
// program's folder to the installed data folder, as the build was configured; empty when
// `executableDirectory` is.
std::filesystem::path InstalledDataRoot(const std::filesystem::path& executableDirectory);

// Makes the folder found by FindDataRoot (from the working directory, the executable's folder and the installed
// data folder) the working directory. False when none holds data/ (or the folder cannot be entered), with the
// places looked in, for a message, in `searched`.
bool EnterDataRoot(std::string* searched);

}  // namespace plat
