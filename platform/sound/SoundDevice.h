// The sound device: one OpenAL device and context that the game's buffers, primary buffer and listener belong
// to. A machine without a usable device still gets a device object: it is silent, says so once on standard
// error, and accepts every call. Closing the device makes every handle made from it inert, so sounds released
// at process exit, after shutdown closed the device, release nothing twice.
#pragma once

#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundTypes.h"
#include "platform/sound/WaveFormat.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace plat {

namespace sound_detail {
class SoundCore;
}

class PrimaryBuffer;

// Tests render the mix on demand through a loopback device instead of a sound card.
struct LoopbackOptions {
    std::uint32_t samplesPerSecond = 44100;
};

class SoundDevice {
public:
    // No device: every call does nothing and every buffer request fails.
    SoundDevice() = default;
    ~SoundDevice();
    SoundDevice(SoundDevice&& other) noexcept;
    SoundDevice& operator=(SoundDevice&& other) noexcept;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // The system's default output; silent when there is none.
    static SoundDevice OpenDefault();
    // A device whose mix is read with RenderSamples, 16-bit stereo; for tests.
    static SoundDevice OpenLoopback(const LoopbackOptions& options = {});

    bool IsOpen() const { return core_ != nullptr; }
    // False when the device is silent (nothing could be opened) or closed.
    bool HasOutput() const;
    void Close();

    PrimaryBuffer CreatePrimaryBuffer();
    // A buffer of `size` bytes in `format`; empty when the device refuses the format (3D buffers take mono only).
    SoundBuffer CreateBuffer(BufferControl control, const WaveFormat& format, std::uint32_t size);
    // A second buffer playing the same data, with its own position, status and 3D settings.
    SoundBuffer DuplicateBuffer(const SoundBuffer& original);

    // OpenAL sources playing right now, over every buffer of this device.
    std::size_t PlayingSourceCount() const;
    // OpenAL objects of this device alive now: the sources of its pool, playing or idle, and the buffers its
    // sound data holds (duplicates share one). Over a long run they must level off.
    std::size_t SourceCount() const;
    std::size_t BufferCount() const;

    // Loopback devices only: mixes the next frames into `interleavedStereo` (left, right, left, ...).
    void RenderSamples(std::span<std::int16_t> interleavedStereo);

private:
    explicit SoundDevice(std::shared_ptr<sound_detail::SoundCore> core) : core_(std::move(core)) {}

    std::shared_ptr<sound_detail::SoundCore> core_;
};

}  // namespace plat
