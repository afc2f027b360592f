// Test helpers over a loopback sound device: mono tone buffers, and the energy of each output channel over a
// rendered block.
#pragma once

#include "platform/sound/SoundDevice.h"
#include "support/RiffBytes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace loopback {

struct Energy {
    double left = 0.0;
    double right = 0.0;
    double Total() const { return left + right; }
};

// Renders `frames` frames and returns the mean square of each channel, skipping nothing.
inline Energy Measure(const std::vector<std::int16_t>& mix) {
    Energy e;
    const std::size_t frames = mix.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        e.left += static_cast<double>(mix[2 * i]) * mix[2 * i];
        e.right += static_cast<double>(mix[2 * i + 1]) * mix[2 * i + 1];
    }
    if (frames > 0) {
        e.left /= static_cast<double>(frames);
        e.right /= static_cast<double>(frames);
    }
    return e;
}

inline double Decibels(double energyRatio) { return 10.0 * std::log10(energyRatio); }

// A buffer of `frames` frames of a 440 Hz mono tone, uploaded and ready to play.
inline plat::SoundBuffer MonoTone(plat::SoundDevice& device, std::size_t frames,
                                  plat::BufferControl control = plat::BufferControl::With3D) {
    const riffbytes::Bytes pcm = riffbytes::Tone(frames);
    plat::WaveFormat format{plat::kWaveFormatPcm, 1, 44100, 88200, 2, 16, {}};
    plat::SoundBuffer buffer = device.CreateBuffer(control, format, static_cast<std::uint32_t>(pcm.size()));
    const auto block = buffer.Lock();
    if (block.size() == pcm.size()) {
        std::memcpy(block.data(), pcm.data(), pcm.size());
    }
    buffer.Unlock();
    return buffer;
}

}  // namespace loopback
