// Where the game's data/ folder is. The game opens its files as "data/..." relative to the working directory,
// which is the first place looked. Started from anywhere else (the source folder, a desktop launcher) it would
// find none of them, so when the working directory holds no data/ folder the executable's own folder is tried,
// and becomes the working directory: every relative path the game opens, on any thread and through every
// fallback of FileSystem.h, then finds the same files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat {

// The folder that holds data/: `workingDirectory` when it has one, else `executableDirectory` when that has one.
std::optional<std::filesystem::path> FindDataRoot(const std::filesystem::path& workingDirectory,
                                                  const std::filesystem::path& executableDirectory);

// The folder of the running program; empty when it cannot be told.
std::filesystem::path ExecutableDirectory();

// Makes the folder found by FindDataRoot (from the working directory and the executable's folder) the working
// directory. False when neither holds data/ (or the folder cannot be entered), with the places looked in, for a
// message, in `searched`.
bool EnterDataRoot(std::string* searched);

}  // namespace plat
