// A secondary sound buffer: PCM data that plays once or looping from its current position, with its own
// volume, frequency and, when made with 3D control, a 3D mode and position. Duplicates share the data.
// An OpenAL source is borrowed only while the buffer plays; when the device has none left, the play is dropped.
// An empty buffer (failed creation, released, or its device closed) accepts every call and does nothing.
#pragma once

#include "platform/math/Vector.h"
#include "platform/sound/SoundTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace plat {

namespace sound_detail {
class SoundCore;
struct BufferState;
}  // namespace sound_detail

class SoundBuffer {
public:
    SoundBuffer() = default;
    ~SoundBuffer();
    SoundBuffer(SoundBuffer&& other) noexcept = default;
    SoundBuffer& operator=(SoundBuffer&& other) noexcept;
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    bool IsValid() const { return state_ != nullptr; }
    void Release();

    // The whole data block for writing; Unlock hands it to the device. Empty span when there is no buffer.
    std::span<std::byte> Lock();
    bool Unlock();

    // Starts playing from the current position; a playing buffer only takes the new looping choice.
    // False when the play was dropped (no source left, no device, no data).
    bool Play(bool looping);
    // Stops where it is; Play resumes from there.
    void Stop();
    bool IsPlaying();
    // Bytes from the start of the data; a one-shot buffer that played to its end is back at 0.
    std::uint32_t GetPlayPosition();
    bool SetPlayPosition(std::uint32_t bytes);

    // Hundredths of a decibel, kVolumeSilent..kVolumeFull; other values are refused.
    bool SetVolume(std::int32_t volume);
    std::int32_t GetVolume() const;
    // Hz in kFrequencyMin..kFrequencyMax, or 0 for the data's own rate.
    bool SetFrequency(std::uint32_t frequency);

    // 3D settings; refused by buffers made without 3D control.
    bool Set3DMode(Sound3DMode mode, Apply apply);
    bool Set3DPosition(const Vec3& position, Apply apply);
    Sound3DMode Get3DMode() const;
    Vec3 Get3DPosition() const;

private:
    friend class SoundDevice;
    SoundBuffer(std::shared_ptr<sound_detail::SoundCore> core, std::shared_ptr<sound_detail::BufferState> state);
    // Drops the voice when it finished on its own or was taken back, rewinding the buffer.
    void SyncVoice();
    // Stores a 3D setting now or for the next commit.
    template <typename Value>
    bool Set3D(Value sound_detail::BufferState::*current, std::optional<Value> sound_detail::BufferState::*pending,
               const Value& value, Apply apply);

    std::shared_ptr<sound_detail::SoundCore> core_;
    std::shared_ptr<sound_detail::BufferState> state_;
};

}  // namespace plat
