// The device's output: its format, and the listener the 3D buffers are heard by.
#pragma once

#include "platform/sound/Listener.h"
#include "platform/sound/WaveFormat.h"

#include <memory>

namespace plat {

namespace sound_detail {
class SoundCore;
}

class PrimaryBuffer {
public:
    PrimaryBuffer() = default;
    explicit PrimaryBuffer(std::shared_ptr<sound_detail::SoundCore> core) : core_(std::move(core)) {}

    bool IsValid() const { return core_ != nullptr; }
    // Sets the output format; only 16-bit PCM stereo is offered. True on a silent device.
    bool SetFormat(const WaveFormat& format);
    Listener GetListener() const;
    void Release() { core_.reset(); }

private:
    std::shared_ptr<sound_detail::SoundCore> core_;
};

}  // namespace plat
