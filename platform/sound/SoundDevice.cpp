// Opening and closing the sound device, and making buffers on it.
#include "platform/sound/SoundDevice.h"

#include "platform/sound/PrimaryBuffer.h"
#include "platform/sound/SoundCore.h"
#include "platform/sound/SoundTestSeam.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace plat {
namespace {

// The formats OpenAL takes directly; everything else is refused as the device would refuse it.
bool IsPlayable(BufferControl control, const WaveFormat& format) {
    if (format.formatTag != kWaveFormatPcm || format.samplesPerSecond == 0) {
        return false;
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        return false;
    }
    // The frame size must agree with the other fields: 2 channels of 16 bits need 2 * 16 / 8 = 4
    // bytes.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return false;
    }
    // OpenAL positions only mono sources, so stereo data is refused for 3D buffers.
    return control == BufferControl::Plain || format.channels == 1;
}

// The mutex guards both fields. The weak pointer lets the last opened core be destroyed as soon as
// its handles are gone.
struct LoopbackSeam {
    std::mutex mutex;
    std::optional<LoopbackOptions> options;
    std::weak_ptr<sound_detail::SoundCore> lastOpened;
};

LoopbackSeam& Seam() {
    static LoopbackSeam seam;
    return seam;
}

sound_detail::LoopbackFormat FormatOf(const LoopbackOptions& options) { return {options.samplesPerSecond}; }

}  // namespace

namespace testseam {

void UseLoopbackSound(std::optional<LoopbackOptions> options) {
    std::lock_guard lock(Seam().mutex);
    Seam().options = options;
}

void RenderSound(std::span<std::int16_t> interleavedStereo) {
    std::shared_ptr<sound_detail::SoundCore> core;
    {
        // The seam's lock covers only the lookup, not the mixing. The shared pointer taken here
        // keeps the core alive while it renders; a core that was closed meanwhile fills the span
        // with zeros.
        std::lock_guard lock(Seam().mutex);
        core = Seam().lastOpened.lock();
    }
    if (core) {
        core->Render(interleavedStereo);
    } else {
        std::fill(interleavedStereo.begin(), interleavedStereo.end(), std::int16_t{0});
    }
}

}  // namespace testseam

SoundDevice::~SoundDevice() { Close(); }

SoundDevice::SoundDevice(SoundDevice&& other) noexcept : core_(std::move(other.core_)) {}

// The device held so far is closed before the new one is taken over. The self check keeps an
// assignment to itself from closing its own device.
SoundDevice& SoundDevice::operator=(SoundDevice&& other) noexcept {
    if (this != &other) {
        Close();
        core_ = std::move(other.core_);
    }
    return *this;
}

SoundDevice SoundDevice::OpenDefault() {
    // Held until the device is open, so the options cannot change between the test and their use.
    std::lock_guard lock(Seam().mutex);
    if (!Seam().options) {
        return SoundDevice(sound_detail::SoundCore::OpenDefault());
    }
    auto core = sound_detail::SoundCore::OpenLoopback(FormatOf(*Seam().options));
    Seam().lastOpened = core;
    return SoundDevice(std::move(core));
}

SoundDevice SoundDevice::OpenLoopback(const LoopbackOptions& options) {
    return SoundDevice(sound_detail::SoundCore::OpenLoopback(FormatOf(options)));
}

bool SoundDevice::HasOutput() const {
    if (!core_) {
        return false;
    }
    auto lock = core_->Enter();
    return core_->HasOutput();
}

// Closes the core itself before dropping the reference, because buffers may still share it and
// would otherwise keep the device open.
void SoundDevice::Close() {
    if (core_) {
        core_->Close();
        core_.reset();
    }
}

PrimaryBuffer SoundDevice::CreatePrimaryBuffer() { return PrimaryBuffer(core_); }

// No OpenAL object is made here: the sample data starts with buffer 0 and the state without a
// voice. Since only core_ is tested and not its output, a silent device still hands out buffers.
SoundBuffer SoundDevice::CreateBuffer(BufferControl control, const WaveFormat& format, std::uint32_t size) {
    if (!core_ || size == 0 || !IsPlayable(control, format)) {
        return {};
    }
    auto data = std::make_shared<sound_detail::SampleData>();
    data->core = core_;
    data->format = format;
    data->size = size;
    auto state = std::make_shared<sound_detail::BufferState>();
    state->data = std::move(data);
    state->control3D = control == BufferControl::With3D;
    return SoundBuffer(core_, std::move(state));
}

// The original must come from this same core, as its data and tickets mean nothing on another. The
// PCM is shared, not copied. Looping, the voice, the play position and pending 3D changes are left
// at their defaults, so the duplicate starts out stopped.
SoundBuffer SoundDevice::DuplicateBuffer(const SoundBuffer& original) {
    if (!core_ || !original.state_ || original.core_ != core_) {
        return {};
    }
    // Keeps the original's settings from changing halfway through the copy.
    auto lock = core_->Enter();
    const sound_detail::BufferState& source = *original.state_;
    auto state = std::make_shared<sound_detail::BufferState>();
    state->data = source.data;
    state->control3D = source.control3D;
    state->volume = source.volume;
    state->frequency = source.frequency;
    state->mode = source.mode;
    state->position = source.position;
    return SoundBuffer(core_, std::move(state));
}

std::size_t SoundDevice::PlayingSourceCount() const { return core_ ? core_->PlayingVoiceCount() : 0; }

std::size_t SoundDevice::SourceCount() const { return core_ ? core_->SourceCount() : 0; }

std::size_t SoundDevice::BufferCount() const { return core_ ? core_->BufferCount() : 0; }

// With no core the span is left untouched, unlike testseam::RenderSound, which fills it with
// silence.
void SoundDevice::RenderSamples(std::span<std::int16_t> interleavedStereo) {
    if (core_) {
        core_->Render(interleavedStereo);
    }
}

}  // namespace plat
