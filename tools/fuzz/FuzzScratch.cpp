#include "FuzzScratch.h"

#include "platform/log/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

std::filesystem::path& ScratchFolder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

void EnterScratchFolder(const std::vector<const char*>& folders) {
    if (!ScratchFolder().empty()) return;
    ScratchFolder() = std::filesystem::temp_directory_path() / ("vordane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(ScratchFolder());
    std::filesystem::create_directories(ScratchFolder());
    std::filesystem::current_path(ScratchFolder());
    for (const char* folder : folders) std::filesystem::create_directories(folder);
    std::atexit(RemoveScratchFolder);
    plat::SetLogSink([](plat::LogLevel, std::string_view, std::string_view) {});
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // A new file each time, not the old one truncated: on ext4 a file truncated and written again is flushed
    // to the disk when it is closed, which made the disk, not the reader, set the fuzzers' pace.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Require(bool holds, const char* what) {
    if (holds) return;
    plat::SetLogSink({});
    plat::LogError("fuzz", "%s", what);
    std::abort();
}

}  // namespace fuzz
