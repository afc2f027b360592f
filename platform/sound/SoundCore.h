// The shared state behind every sound handle of one device: the OpenAL device and context, the pool of OpenAL
// sources that buffers borrow while they play, the listener and the 3D settings waiting for a commit.
// Internal to platform/sound (it includes the OpenAL headers); the game sees SoundDevice, PrimaryBuffer,
// Listener and SoundBuffer. Every member is used under the core's lock, from the main or the loading thread.
#pragma once

#include "platform/math/Vector.h"
#include "platform/sound/SoundTypes.h"
#include "platform/sound/WaveFormat.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace plat::sound_detail {

class SoundCore;

// A borrowed OpenAL source: valid while the pool's slot still carries the same generation.
struct VoiceTicket {
    std::size_t index = 0;
    std::uint32_t generation = 0;
};

// PCM shared by a buffer and its duplicates. The OpenAL buffer exists once the data was unlocked.
struct SampleData {
    std::shared_ptr<SoundCore> core;
    WaveFormat format;
    std::uint32_t size = 0;          // bytes
    std::vector<std::byte> staging;  // written between Lock and Unlock
    ALuint buffer = 0;               // 0 until uploaded

    ~SampleData();
};

struct BufferState {
    std::shared_ptr<SampleData> data;
    bool control3D = false;
    std::optional<VoiceTicket> voice;  // held while playing
    std::uint32_t resumeAt = 0;        // play position in bytes while no voice is held
    bool looping = false;
    std::int32_t volume = 0;      // hundredths of a decibel
    std::uint32_t frequency = 0;  // Hz; 0 plays at the data's own rate
    Sound3DMode mode = Sound3DMode::Normal;
    Vec3 position{};  // game (left-handed) coordinates
    std::optional<Sound3DMode> pendingMode;
    std::optional<Vec3> pendingPosition;
};

struct ListenerState {
    Vec3 position{};
    Vec3 front{0.0f, 0.0f, 1.0f};
    Vec3 top{0.0f, 1.0f, 0.0f};
    float rolloffFactor = 1.0f;
    std::optional<Vec3> pendingPosition;
    std::optional<Vec3> pendingFront;
    std::optional<Vec3> pendingTop;
    std::optional<float> pendingRolloff;
};

struct LoopbackFormat {
    std::uint32_t samplesPerSecond = 0;
};

class SoundCore {
public:
    // A core whose device could not be opened is silent: it accepts every call and plays nothing.
    static std::shared_ptr<SoundCore> OpenDefault();
    static std::shared_ptr<SoundCore> OpenLoopback(const LoopbackFormat& format);
    ~SoundCore();

    SoundCore(const SoundCore&) = delete;
    SoundCore& operator=(const SoundCore&) = delete;

    // Locks the core and makes its context current for the calling thread's OpenAL calls.
    std::unique_lock<std::recursive_mutex> Enter();

    bool HasOutput() const { return device_ != nullptr; }
    void Close();
    bool ResetOutput(const WaveFormat& format);
    void Render(std::span<std::int16_t> interleavedStereo);

    std::optional<VoiceTicket> AcquireVoice();
    bool Holds(const VoiceTicket& ticket) const;
    ALuint SourceOf(const VoiceTicket& ticket) const { return voices_[ticket.index].source; }
    void ReleaseVoice(const VoiceTicket& ticket);
    std::size_t PlayingVoiceCount();
    // OpenAL sources in the pool (busy or not) and OpenAL buffers that sample data holds now.
    std::size_t SourceCount();
    std::size_t BufferCount();
    void CountBuffer(int change);

    ListenerState& Listener() { return listener_; }
    void ApplyListener();
    // Pushes a buffer's volume, frequency, looping and 3D settings to the source it holds.
    void ApplySource(const BufferState& state);
    void Apply3D(const BufferState& state);
    void Defer(const std::shared_ptr<BufferState>& state);
    void CommitDeferredSettings();

private:
    struct Voice {
        ALuint source = 0;
        std::uint32_t generation = 0;
        bool busy = false;
    };

    SoundCore() = default;
    bool CreateContext(const std::vector<ALCint>& attributes);
    void DetachVoice(Voice& voice);
    std::optional<VoiceTicket> Lease(std::size_t index);

    std::recursive_mutex mutex_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    std::uint32_t samplesPerSecond_ = 0;
    std::vector<Voice> voices_;
    std::size_t buffers_ = 0;
    ListenerState listener_;
    std::vector<std::weak_ptr<BufferState>> deferred_;
};

}  // namespace plat::sound_detail
