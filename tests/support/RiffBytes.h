// Builds RIFF and WAV files byte by byte for tests, so that every fixture is written by the test that uses it
// and malformed files can be made on purpose.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace riffbytes {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

inline void PutU32(Bytes& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

// Byte by byte, like the numbers: GCC 12 at -O3 reports a false stringop-overflow for a range insert into a
// vector that is still empty.
inline void PutId(Bytes& out, const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// A chunk with its header and, for odd sizes, the pad byte.
inline Bytes Chunk(const char (&id)[5], const Bytes& payload) {
    Bytes out;
    PutId(out, id);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    if (payload.size() % 2 != 0) {
        out.push_back(0);
    }
    return out;
}

// A "RIFF" or "LIST" chunk: the form type, then the inner chunks.
inline Bytes Form(const char (&id)[5], const char (&formType)[5], const Bytes& inner) {
    Bytes payload;
    PutId(payload, formType);
    payload.insert(payload.end(), inner.begin(), inner.end());
    return Chunk(id, payload);
}

// The 16 bytes of a PCM "fmt " chunk.
inline Bytes PcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes out;
    PutU16(out, 1);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * bits / 8);
    PutU16(out, static_cast<std::uint16_t>(channels * bits / 8));
    PutU16(out, bits);
    return out;
}

// 16-bit samples of a sine tone at a steady amplitude.
inline Bytes Tone(std::size_t frames, std::uint16_t channels = 1, double amplitude = 12000.0, double hz = 440.0,
                  std::uint32_t rate = 44100) {
    Bytes out;
    for (std::size_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate);
        const auto sample = static_cast<std::int16_t>(std::lround(value));
        for (std::uint16_t c = 0; c < channels; ++c) {
            PutU16(out, static_cast<std::uint16_t>(sample));
        }
    }
    return out;
}

// A well-formed mono 16-bit 44100 Hz WAV file holding `frames` frames of a tone.
inline Bytes MonoWav(std::size_t frames) {
    return Form("RIFF", "WAVE", Concat({Chunk("fmt ", PcmFormat(1, 44100, 16)), Chunk("data", Tone(frames))}));
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace riffbytes
