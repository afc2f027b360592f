// How much memory the process uses now, for long runs that must not grow: resident pages (now and at their
// peak) as the system counts them, and the bytes the heap has handed out and not had back. Under
// AddressSanitizer the heap figure is its allocator's, which leaves out the freed blocks it keeps in quarantine,
// so it stays comparable with a plain build while the resident figures include the sanitizer's own memory.
#pragma once

#include <cstdint>

namespace plat {

struct MemoryUse {
    std::uint64_t residentBytes = 0;      // 0 when the system does not say
    std::uint64_t peakResidentBytes = 0;  // 0 when the system does not say
    std::uint64_t heapBytes = 0;
};

MemoryUse ReadMemoryUse();

// Large blocks (a world's meshes, pictures and sounds on their way in) come from their own mappings and go back
// to the system when freed, whichever thread frees them: worlds load on the loading thread and are released on
// either, and freed blocks would otherwise stay with the allocator of the thread that had them. Once, at start.
void KeepLargeBlocksApart();
// Hands the heap's free pages back to the system, after a world's release.
void ReturnFreedMemory();

}  // namespace plat
