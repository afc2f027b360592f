// WAV files as the game reads them: RIFF/WAVE, a 16-byte "fmt " chunk (PCM), then "data"; mono 16-bit 44100 Hz,
// since every sound buffer is made with 3D control and only mono can be positioned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mediagen {

constexpr int kSampleRate = 44100;

std::vector<uint8_t> EncodeMonoWave(const std::vector<float>& samples);
// Samples in -1..1; anything beyond is clipped.
void WriteMonoWave(const std::vector<float>& samples, const std::string& path);

}  // namespace mediagen
