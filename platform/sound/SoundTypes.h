// Small value types shared by the sound handles.
#pragma once

#include <cstdint>

namespace plat {

// Whether a 3D setting takes effect at once or waits for Listener::CommitDeferredSettings.
enum class Apply { Immediate, Deferred };

// Normal: heard from its position. Disabled: heard as if at the listener, wherever it is placed.
enum class Sound3DMode { Normal, Disabled };

// Buffers made with 3D control can be positioned and must hold mono data.
enum class BufferControl { Plain, With3D };

// Volumes are hundredths of a decibel of attenuation, from silent to full.
inline constexpr std::int32_t kVolumeSilent = -10000;
inline constexpr std::int32_t kVolumeFull = 0;
// Frequencies a buffer may be set to; 0 restores the data's own rate.
inline constexpr std::uint32_t kFrequencyMin = 100;
inline constexpr std::uint32_t kFrequencyMax = 200000;

// The linear gain of a volume: 10^(v/2000), exactly 0 at the silent value.
float GainFromVolume(std::int32_t volume);

}  // namespace plat
