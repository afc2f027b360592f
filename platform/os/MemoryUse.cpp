#include "platform/os/MemoryUse.h"

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORDANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VORDANE_ASAN 1
#endif

#ifdef VORDANE_ASAN
// The sanitizer runtime's own report of the heap (not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace plat {

namespace {

constexpr std::uint64_t kBytesPerKilobyte = 1024;
#ifndef VORDANE_ASAN
// Blocks from this size on are mapped apart (the allocator's default, fixed so that it does not grow with the
// first large blocks freed). The sanitizer's allocator has no such setting.
constexpr int kMappedBlockBytes = 128 * 1024;
#endif

// The kilobytes of a "Name:   1234 kB" line of /proc/self/status; 0 when the line is not there.
std::uint64_t StatusKilobytes(const std::string& status, const std::string& name) {
    const std::size_t at = status.find("\n" + name + ":");
    if (at == std::string::npos) return 0;
    std::istringstream line(status.substr(at + name.size() + 2));
    std::uint64_t kilobytes = 0;
    line >> kilobytes;
    return line ? kilobytes : 0;
}

std::uint64_t HeapBytes() {
#ifdef VORDANE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace

MemoryUse ReadMemoryUse() {
    std::ifstream file("/proc/self/status");
    std::stringstream status;
    status << "\n" << file.rdbuf();
    const std::string text = status.str();
    MemoryUse use;
    use.residentBytes = StatusKilobytes(text, "VmRSS") * kBytesPerKilobyte;
    use.peakResidentBytes = StatusKilobytes(text, "VmHWM") * kBytesPerKilobyte;
    use.heapBytes = HeapBytes();
    return use;
}

void KeepLargeBlocksApart() {
#ifndef VORDANE_ASAN
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
#endif
}

void ReturnFreedMemory() {
#ifndef VORDANE_ASAN
    malloc_trim(0);
#endif
}

}  // namespace plat
