// The format of a block of PCM samples, as a WAV file's "fmt " chunk states it and as sound buffers are made
// from it. Only what the sound device needs is interpreted; extra bytes of other format tags are kept as read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

inline constexpr std::uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;  // bytes per sample frame, all channels
    std::uint16_t bitsPerSample = 0;
    std::vector<std::byte> extra;  // the extra-size bytes of non-PCM formats; empty for PCM
};

// 16-bit PCM stereo at 44100 Hz: the output format the game asks for.
inline WaveFormat StereoPcm16(std::uint32_t samplesPerSecond) {
    return WaveFormat{kWaveFormatPcm, 2, samplesPerSecond, samplesPerSecond * 4, 4, 16, {}};
}

}  // namespace plat
