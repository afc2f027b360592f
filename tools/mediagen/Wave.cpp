// RIFF/WAVE writer for 16-bit mono PCM.
#include "Wave.h"

#include <algorithm>
#include <cmath>

#include "contentkit/ImageFiles.h"

namespace mediagen {
namespace {

// Shifting out the low byte first makes the order little-endian on any host: 44100 (0xAC44) is
// written as 44 AC 00 00.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeMonoWave(const std::vector<float>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    // 44 header bytes: 12 for RIFF and WAVE, 24 for the "fmt " chunk and 8 for the "data" tag and
    // size.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself, hence 44 - 8 = 36.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Clamping before scaling keeps the result within -32767..32767, so the cast to int16_t
        // cannot wrap; 0.5 gives 16383.5, which rounds to 16384.
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    return out;
}

void WriteMonoWave(const std::vector<float>& samples, const std::string& path) {
    contentkit::WriteFileBytes(path, EncodeMonoWave(samples));
}

}  // namespace mediagen
