// Secondary buffers. The play position and every setting live here, so that a buffer keeps them while it holds
// no OpenAL source; a source is borrowed on Play and handed back on Stop or once the buffer is found finished.
#include "platform/sound/SoundBuffer.h"

#include "platform/sound/SoundCore.h"

namespace plat {
namespace {

// Plays PCM data through voices borrowed from the sound core. Lock hands out a staging block,
// Unlock uploads it to an OpenAL buffer, and Play acquires a voice, attaches that buffer and
// starts it at the saved offset. A voice can finish or be taken back at any time, so the playback
// calls run SyncVoice before they trust it. Shared state is touched under the core's lock, and
// settings are stored in the buffer's state as well as applied, so they survive the loss of a
// voice.
ALenum AlFormatOf(const WaveFormat& format) {
    const bool stereo = format.channels == 2;
    if (format.bitsPerSample == 8) {
        return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    }
    return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace

SoundBuffer::SoundBuffer(std::shared_ptr<sound_detail::SoundCore> core,
                         std::shared_ptr<sound_detail::BufferState> state)
    : core_(std::move(core)), state_(std::move(state)) {}

SoundBuffer::~SoundBuffer() { Release(); }

SoundBuffer& SoundBuffer::operator=(SoundBuffer&& other) noexcept {
    if (this != &other) {
        // The buffer held so far gives back its voice before its pointers are overwritten.
        Release();
        core_ = std::move(other.core_);
        state_ = std::move(other.state_);
    }
    return *this;
}

void SoundBuffer::Release() {
    if (!state_) {
        return;
    }
    {
        // The inner scope ends the lock before core_ is reset, as that may drop the last reference
        // to the core. The state is let go while the lock is still held.
        auto lock = core_->Enter();
        if (state_->voice) {
            core_->ReleaseVoice(*state_->voice);
        }
        state_.reset();
    }
    core_.reset();
}

std::span<std::byte> SoundBuffer::Lock() {
    if (!state_) {
        return {};
    }
    auto lock = core_->Enter();
    sound_detail::SampleData& data = *state_->data;
    data.staging.resize(data.size);
    return data.staging;
}

bool SoundBuffer::Unlock() {
    if (!state_) {
        return false;
    }
    auto lock = core_->Enter();
    sound_detail::SampleData& data = *state_->data;
    // Staging has the full size only between Lock and a successful Unlock, so an Unlock without a
    // Lock is refused for any buffer that holds data.
    if (data.staging.size() != data.size) {
        return false;
    }
    if (core_->HasOutput()) {
        // Clears an error left by earlier calls, so the check below reports only this upload.
        alGetError();
        // The OpenAL buffer is made on the first upload and refilled by later ones.
        if (data.buffer == 0) {
            alGenBuffers(1, &data.buffer);
            if (data.buffer != 0) core_->CountBuffer(1);
        }
        // A trailing partial sample frame is left out: OpenAL takes whole frames only.
        const ALsizei whole = static_cast<ALsizei>(data.size - data.size % data.format.blockAlign);
        // With a blockAlign of 4, 1003 bytes give 1003 - 3 = 1000.
        alBufferData(data.buffer, AlFormatOf(data.format), data.staging.data(), whole,
                     static_cast<ALsizei>(data.format.samplesPerSecond));
        if (alGetError() != AL_NO_ERROR) {
            return false;
        }
    }
    // alBufferData has copied the samples, so the staging memory can go. After a failed upload it
    // stays, and Unlock can be tried again without a new Lock.
    data.staging.clear();
    data.staging.shrink_to_fit();
    return true;
}

// Brings the voice up to date; the caller must hold the lock. A voice that is still ours and
// playing is kept. A finished one is released, while one taken back is only forgotten, because its
// source is no longer ours to query or stop. Both cases rewind to 0.
void SoundBuffer::SyncVoice() {
    sound_detail::BufferState& s = *state_;
    if (!s.voice) {
        return;
    }
    if (core_->Holds(*s.voice)) {
        ALint state = AL_STOPPED;
        alGetSourcei(core_->SourceOf(*s.voice), AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            return;
        }
        core_->ReleaseVoice(*s.voice);
    }
    s.voice.reset();
    s.resumeAt = 0;
}

bool SoundBuffer::Play(bool looping) {
    if (!state_) {
        return false;
    }
    auto lock = core_->Enter();
    sound_detail::BufferState& s = *state_;
    SyncVoice();
    s.looping = looping;
    // After SyncVoice, a voice that is still set is really playing, so only its looping flag
    // changes and the sound does not restart.
    if (s.voice) {
        alSourcei(core_->SourceOf(*s.voice), AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        return true;
    }
    if (s.data->buffer == 0) {
        return false;
    }
    s.voice = core_->AcquireVoice();
    if (!s.voice) {
        return false;
    }
    const ALuint source = core_->SourceOf(*s.voice);
    alGetError();
    // The buffer is attached first because the byte offset below refers to its data. The offset is
    // set before the start so that playback begins at resumeAt.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(s.data->buffer));
    core_->ApplySource(s);
    alSourcei(source, AL_BYTE_OFFSET, static_cast<ALint>(s.resumeAt));
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        // A failed start hands the voice back; resumeAt is untouched, so a later Play tries from
        // the same place.
        core_->ReleaseVoice(*s.voice);
        s.voice.reset();
        return false;
    }
    return true;
}

void SoundBuffer::Stop() {
    if (!state_) {
        return;
    }
    auto lock = core_->Enter();
    sound_detail::BufferState& s = *state_;
    SyncVoice();
    if (!s.voice) {
        return;
    }
    // The offset must be read while the voice is still held. SyncVoice has already rewound a
    // finished buffer, so this saves a position only for one stopped midway.
    ALint offset = 0;
    alGetSourcei(core_->SourceOf(*s.voice), AL_BYTE_OFFSET, &offset);
    s.resumeAt = static_cast<std::uint32_t>(offset);
    core_->ReleaseVoice(*s.voice);
    s.voice.reset();
}

bool SoundBuffer::IsPlaying() {
    if (!state_) {
        return false;
    }
    auto lock = core_->Enter();
    SyncVoice();
    return state_->voice.has_value();
}

std::uint32_t SoundBuffer::GetPlayPosition() {
    if (!state_) {
        return 0;
    }
    auto lock = core_->Enter();
    SyncVoice();
    if (!state_->voice) {
        return state_->resumeAt;
    }
    // While a voice is held the source knows the position; resumeAt counts only without one.
    ALint offset = 0;
    alGetSourcei(core_->SourceOf(*state_->voice), AL_BYTE_OFFSET, &offset);
    return static_cast<std::uint32_t>(offset);
}

bool SoundBuffer::SetPlayPosition(std::uint32_t bytes) {
    if (!state_) {
        return false;
    }
    auto lock = core_->Enter();
    sound_detail::BufferState& s = *state_;
    // The position must lie inside the data: for 1000 bytes, 999 is the last one accepted, and an
    // empty block refuses even 0.
    if (bytes >= s.data->size) {
        return false;
    }
    SyncVoice();
    if (s.voice) {
        alSourcei(core_->SourceOf(*s.voice), AL_BYTE_OFFSET, static_cast<ALint>(bytes));
    } else {
        s.resumeAt = bytes;
    }
    return true;
}

bool SoundBuffer::SetVolume(std::int32_t volume) {
    if (!state_ || volume < kVolumeSilent || volume > kVolumeFull) {
        return false;
    }
    auto lock = core_->Enter();
    // Stored before it is applied, and Play passes the same state to ApplySource, so a volume set
    // while stopped takes effect at the next start.
    state_->volume = volume;
    core_->ApplySource(*state_);
    return true;
}

std::int32_t SoundBuffer::GetVolume() const {
    if (!state_) {
        return kVolumeFull;
    }
    auto lock = core_->Enter();
    return state_->volume;
}

bool SoundBuffer::SetFrequency(std::uint32_t frequency) {
    // Zero is let through apart from the range, as it selects the data's own rate.
    const bool inRange = frequency == 0 || (frequency >= kFrequencyMin && frequency <= kFrequencyMax);
    if (!state_ || !inRange) {
        return false;
    }
    auto lock = core_->Enter();
    state_->frequency = frequency;
    core_->ApplySource(*state_);
    return true;
}

template <typename Value>
bool SoundBuffer::Set3D(Value sound_detail::BufferState::*current,
                        std::optional<Value> sound_detail::BufferState::*pending, const Value& value, Apply apply) {
    if (!state_ || !state_->control3D) {
        return false;
    }
    auto lock = core_->Enter();
    sound_detail::BufferState& s = *state_;
    if (apply == Apply::Deferred) {
        // The first pending setting queues the buffer for the commit. If a mode is deferred and
        // then a position, the second finds pendingMode set and does not queue it again. A further
        // deferrable setting would have to join this test.
        if (!s.pendingMode && !s.pendingPosition) {
            core_->Defer(state_);
        }
        s.*pending = value;
        return true;
    }
    // Setting a value at once discards its own pending value, so the next commit cannot bring the
    // older one back; the other setting's pending value stays.
    s.*current = value;
    (s.*pending).reset();
    core_->Apply3D(s);
    return true;
}

bool SoundBuffer::Set3DMode(Sound3DMode mode, Apply apply) {
    return Set3D(&sound_detail::BufferState::mode, &sound_detail::BufferState::pendingMode, mode, apply);
}

bool SoundBuffer::Set3DPosition(const Vec3& position, Apply apply) {
    return Set3D(&sound_detail::BufferState::position, &sound_detail::BufferState::pendingPosition, position, apply);
}

Sound3DMode SoundBuffer::Get3DMode() const {
    if (!state_) {
        return Sound3DMode::Normal;
    }
    auto lock = core_->Enter();
    return state_->mode;
}

Vec3 SoundBuffer::Get3DPosition() const {
    if (!state_) {
        return {};
    }
    auto lock = core_->Enter();
    return state_->position;
}

}  // namespace plat
