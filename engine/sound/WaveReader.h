// Reading a WAV file's format and PCM data through a RIFF file: the "fmt " chunk into a format, and then the
// "data" chunk into a sound buffer, never past the chunk's end.
#pragma once

#include "platform/riff/RiffFile.h"
#include "platform/sound/WaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class WaveReader {
public:
    // The largest WAV file the game loads: over twelve minutes of 16-bit stereo at 44.1 kHz, where the longest
    // music it has runs to under six megabytes.
    static constexpr std::uint64_t kLargestFile = std::uint64_t{128} << 20;

    // From the start of `file`: the outer chunk must be "RIFF" of form "WAVE" (kept in `riff`) holding a "fmt "
    // chunk of at least 16 bytes. On success `format` holds the file's format and the file stands behind the
    // "fmt " chunk; on failure `format` is null.
    static bool ReadFormat(plat::RiffFile& file, plat::RiffChunk& riff, std::unique_ptr<plat::WaveFormat>& format);

    // Reads min(size, bytes left in `data`) bytes into `destination` and lowers the chunk's remaining size by
    // that much; `read` tells how many. False when the file ends early or cannot be read.
    static bool Read(plat::RiffFile& file, std::uint32_t size, std::byte* destination, plat::RiffChunk& data,
                     std::uint32_t& read);

    // Closes the file and frees the format.
    static void Close(plat::RiffFile& file, std::unique_ptr<plat::WaveFormat>& format);
};
