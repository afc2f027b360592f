// OpenAL side of the sound device. The distance model is exponential (gain = (distance / 1)^-rolloff, clamped
// from 1 unit to a practically unlimited maximum), which is the attenuation the game was tuned for: its
// listener rolloff of 0.01 leaves a sound 200 units away only about half a decibel quieter. Positions arrive in
// the game's left-handed axes and reach OpenAL's right-handed ones with z negated.
#define AL_ALEXT_PROTOTYPES
#include "platform/sound/SoundCore.h"

#include <AL/alext.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/log/Log.h"

namespace plat {

// Hundredths of a decibel become amplitude through the divisor 2000, which is 100 for the unit
// times 20 for the decibel. A volume of -600 gives 10^-0.3, about 0.5. Without the cutoff, -10000
// would still give 0.00001 rather than true silence.
float GainFromVolume(std::int32_t volume) {
    if (volume <= kVolumeSilent) {
        return 0.0f;
    }
    return std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
}

}  // namespace plat

namespace plat::sound_detail {
namespace {

constexpr ALfloat kReferenceDistance = 1.0f;
constexpr ALfloat kMaxDistance = FLT_MAX;

// Said once per process, whichever way the sound failed first.
void SayRunningSilent(const char* why) {
    LogOnce(LogLevel::Warning, "platform", "sound runs silent", "sound: %s; the game runs silent", why);
}

void SetVector(ALuint source, ALenum parameter, const Vec3& v) { alSource3f(source, parameter, v.x, v.y, -v.z); }

}  // namespace

// The shared pointer to the core keeps it alive until the last sample data is gone, so this may
// run after Close. The lock is a local and is released before the core member itself is dropped.
SampleData::~SampleData() {
    if (buffer == 0 || !core) {
        return;
    }
    auto lock = core->Enter();
    core->CountBuffer(-1);
    // After Close the context no longer exists, so only the count is adjusted and no OpenAL call
    // is made.
    if (core->HasOutput()) {
        alDeleteBuffers(1, &buffer);
    }
}

// The result is never null: a failure leaves device_ null, which the other methods read as silent.
std::shared_ptr<SoundCore> SoundCore::OpenDefault() {
    std::shared_ptr<SoundCore> core(new SoundCore());
    core->device_ = alcOpenDevice(nullptr);
    if (core->device_ == nullptr) {
        SayRunningSilent("no sound device could be opened");
        return core;
    }
    core->samplesPerSecond_ = 44100;
    // Attributes are key and value pairs ended by a single 0.
    const std::vector<ALCint> attributes{ALC_FREQUENCY, 44100, ALC_HRTF_SOFT, ALC_FALSE, 0};
    if (!core->CreateContext(attributes)) {
        SayRunningSilent("the sound device refused a context");
    }
    return core;
}

std::shared_ptr<SoundCore> SoundCore::OpenLoopback(const LoopbackFormat& format) {
    std::shared_ptr<SoundCore> core(new SoundCore());
    core->device_ = alcLoopbackOpenDeviceSOFT(nullptr);
    if (core->device_ == nullptr) {
        SayRunningSilent("the loopback sound device could not be opened");
        return core;
    }
    core->loopback_ = true;
    core->samplesPerSecond_ = format.samplesPerSecond;
    // A loopback device has no hardware to take a format from, so channels and sample type are
    // stated here. The limiter is off so that it does not alter the mix that is read back.
    const std::vector<ALCint> attributes{ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_SHORT_SOFT,
                                         ALC_FREQUENCY,
                                         static_cast<ALCint>(format.samplesPerSecond),
                                         ALC_HRTF_SOFT,
                                         ALC_FALSE,
                                         ALC_OUTPUT_LIMITER_SOFT,
                                         ALC_FALSE,
                                         0};
    if (!core->CreateContext(attributes)) {
        SayRunningSilent("the loopback sound device refused a context");
    }
    return core;
}

// On failure the device is closed and nulled too, so a non-null device_ implies a usable context.
bool SoundCore::CreateContext(const std::vector<ALCint>& attributes) {
    context_ = alcCreateContext(device_, attributes.data());
    if (context_ == nullptr) {
        alcCloseDevice(device_);
        device_ = nullptr;
        return false;
    }
    // The distance model and the listener belong to the current context, so this one must be made
    // current before they are set.
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_EXPONENT_DISTANCE_CLAMPED);
    ApplyListener();
    return true;
}

SoundCore::~SoundCore() { Close(); }

// The current context is shared by the whole process, so another core may have switched it since
// the last call. The mutex is recursive because locked methods call others that lock again, as
// ~SampleData does with CountBuffer. Once closed, this only locks.
std::unique_lock<std::recursive_mutex> SoundCore::Enter() {
    std::unique_lock lock(mutex_);
    if (context_ != nullptr && alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
    return lock;
}

// Teardown runs from the inside out: sources need the current context, and the context must go
// before its device. A second call, such as the one from the destructor, finds device_ null and
// returns.
void SoundCore::Close() {
    auto lock = Enter();
    if (device_ == nullptr) {
        return;
    }
    for (Voice& voice : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    voices_.clear();
    deferred_.clear();
    // Buffers still owned by sounds are freed with the device; their handles stay inert from here on.
    if (context_ != nullptr) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    alcCloseDevice(device_);
    device_ = nullptr;
}

bool SoundCore::ResetOutput(const WaveFormat& format) {
    auto lock = Enter();
    // The format is checked before the device, so even a silent core refuses anything but 16-bit
    // stereo PCM.
    if (format.formatTag != kWaveFormatPcm || format.bitsPerSample != 16 || format.channels != 2 ||
        format.samplesPerSecond == 0) {
        return false;
    }
    if (device_ == nullptr) {
        return true;
    }
    std::vector<ALCint> attributes{ALC_FREQUENCY, static_cast<ALCint>(format.samplesPerSecond), ALC_HRTF_SOFT,
                                   ALC_FALSE};
    // The terminating 0 is pushed only after this, so the loopback pairs can still join the list.
    if (loopback_) {
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                           ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);
    if (alcResetDeviceSOFT(device_, attributes.data()) != ALC_TRUE) {
        return false;
    }
    samplesPerSecond_ = format.samplesPerSecond;
    return true;
}

// OpenAL counts frames, not samples: a span of 1024 values is 512 left and right pairs. Without a
// loopback device the span is zeroed, so the caller never reads stale data.
void SoundCore::Render(std::span<std::int16_t> interleavedStereo) {
    auto lock = Enter();
    if (device_ == nullptr || !loopback_) {
        std::fill(interleavedStereo.begin(), interleavedStereo.end(), std::int16_t{0});
        return;
    }
    alcRenderSamplesSOFT(device_, interleavedStereo.data(), static_cast<ALCsizei>(interleavedStereo.size() / 2));
}

// The generation is not changed here; DetachVoice already raised it when the slot was last given
// up, so older tickets no longer match. The index must be in range.
std::optional<VoiceTicket> SoundCore::Lease(std::size_t index) {
    voices_[index].busy = true;
    return VoiceTicket{index, voices_[index].generation};
}

// Tries an idle slot first, then a new source, then a finished one. It takes no lock itself, so
// the caller must hold the one from Enter.
std::optional<VoiceTicket> SoundCore::AcquireVoice() {
    if (device_ == nullptr) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].busy) {
            return Lease(i);
        }
    }
    // Clears any earlier error, so that the check below reports on alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) {
        voices_.push_back(Voice{source, 0, false});
        return Lease(voices_.size() - 1);
    }
    // Out of sources: take back one whose buffer finished playing and was not asked about since.
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        // Starting from AL_PLAYING means that a failed query leaves the voice with its owner.
        ALint state = AL_PLAYING;
        alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            // Raising the generation makes the previous owner's ticket fail Holds.
            DetachVoice(voices_[i]);
            return Lease(i);
        }
    }
    return std::nullopt;
}

// A ticket for slot 3 with generation 5 stops matching once the slot is detached and moves to 6,
// even if the slot is busy again. The index is tested before it is used.
bool SoundCore::Holds(const VoiceTicket& ticket) const {
    return device_ != nullptr && ticket.index < voices_.size() && voices_[ticket.index].busy &&
        voices_[ticket.index].generation == ticket.generation;
}

// The source is stopped first because OpenAL refuses to change the buffer of a playing one.
// Removing the buffer also matters for ~SampleData, as a buffer still attached to a source cannot
// be deleted.
void SoundCore::DetachVoice(Voice& voice) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    ++voice.generation;
    voice.busy = false;
}

// A stale ticket is ignored, so an owner whose voice was taken back cannot cut off the sound now
// using that slot.
void SoundCore::ReleaseVoice(const VoiceTicket& ticket) {
    if (Holds(ticket)) {
        DetachVoice(voices_[ticket.index]);
    }
}

std::size_t SoundCore::PlayingVoiceCount() {
    auto lock = Enter();
    std::size_t playing = 0;
    for (const Voice& voice : voices_) {
        ALint state = AL_STOPPED;
        if (voice.busy) {
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        }
        playing += state == AL_PLAYING ? 1 : 0;
    }
    return playing;
}

std::size_t SoundCore::SourceCount() {
    auto lock = Enter();
    return voices_.size();
}

std::size_t SoundCore::BufferCount() {
    auto lock = Enter();
    return buffers_;
}

void SoundCore::CountBuffer(int change) {
    auto lock = Enter();
    // A change of -1 becomes the largest size_t, and the unsigned sum wraps round: 3 buffers
    // become 2.
    buffers_ += static_cast<std::size_t>(change);
}

// OpenAL keeps rolloff per source, not per listener, so the listener's factor is copied to each
// busy voice. Idle voices are skipped, since Apply3D sets it for whichever buffer holds them
// later.
void SoundCore::ApplyListener() {
    if (device_ == nullptr) {
        return;
    }
    const ListenerState& l = listener_;
    alListener3f(AL_POSITION, l.position.x, l.position.y, -l.position.z);
    // OpenAL expects the front vector followed by the up vector in one array.
    const ALfloat orientation[6] = {l.front.x, l.front.y, -l.front.z, l.top.x, l.top.y, -l.top.z};
    alListenerfv(AL_ORIENTATION, orientation);
    for (const Voice& voice : voices_) {
        if (voice.busy) {
            alSourcef(voice.source, AL_ROLLOFF_FACTOR, l.rolloffFactor);
        }
    }
}

// Without a valid voice nothing is sent; the settings simply stay in the state.
void SoundCore::Apply3D(const BufferState& state) {
    if (!state.voice || !Holds(*state.voice)) {
        return;
    }
    const ALuint source = SourceOf(*state.voice);
    // An unpositioned sound is placed at zero relative to the listener, so it follows the listener
    // and keeps full gain: its distance of 0 is clamped to the reference distance.
    const bool positioned = state.control3D && state.mode == Sound3DMode::Normal;
    alSourcei(source, AL_SOURCE_RELATIVE, positioned ? AL_FALSE : AL_TRUE);
    SetVector(source, AL_POSITION, positioned ? state.position : Vec3{});
    alSourcef(source, AL_ROLLOFF_FACTOR, listener_.rolloffFactor);
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
}

void SoundCore::ApplySource(const BufferState& state) {
    if (!state.voice || !Holds(*state.voice)) {
        return;
    }
    const ALuint source = SourceOf(*state.voice);
    alSourcei(source, AL_LOOPING, state.looping ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, GainFromVolume(state.volume));
    const std::uint32_t own = state.data->format.samplesPerSecond;
    // Pitch is the ratio to the data's own rate: 22050 Hz on 44100 Hz data gives 0.5, half speed
    // and an octave lower. The test for 0 also prevents a division by zero.
    const float pitch =
        state.frequency == 0 || own == 0 ? 1.0f : static_cast<float>(state.frequency) / static_cast<float>(own);
    alSourcef(source, AL_PITCH, pitch);
    Apply3D(state);
}

// Only a weak reference is stored, so a waiting change does not keep a released buffer alive.
void SoundCore::Defer(const std::shared_ptr<BufferState>& state) { deferred_.push_back(state); }

// The listener is settled first because Apply3D reads its rolloff. A buffer deferred twice is
// listed twice; the second pass finds nothing pending and applies the same values again.
void SoundCore::CommitDeferredSettings() {
    ListenerState& l = listener_;
    l.position = l.pendingPosition.value_or(l.position);
    l.front = l.pendingFront.value_or(l.front);
    l.top = l.pendingTop.value_or(l.top);
    l.rolloffFactor = l.pendingRolloff.value_or(l.rolloffFactor);
    l.pendingPosition.reset();
    l.pendingFront.reset();
    l.pendingTop.reset();
    l.pendingRolloff.reset();
    ApplyListener();
    for (const std::weak_ptr<BufferState>& weak : deferred_) {
        const std::shared_ptr<BufferState> state = weak.lock();
        if (!state) {
            continue;
        }
        state->mode = state->pendingMode.value_or(state->mode);
        state->position = state->pendingPosition.value_or(state->position);
        state->pendingMode.reset();
        state->pendingPosition.reset();
        Apply3D(*state);
    }
    deferred_.clear();
}

}  // namespace plat::sound_detail
