// The sound device holder: the device, its primary buffer (the output format) and the 3D listener that the
// worlds place at the camera every frame. Start-up opens them for the game window; shutdown releases them.
// Without a usable device the game runs silent and every sound call stays safe.
#pragma once

#include "platform/sound/Listener.h"
#include "platform/sound/PrimaryBuffer.h"
#include "platform/sound/SoundDevice.h"

namespace plat {
class Window;
}

class SoundManager {
public:
    static SoundManager& GetInstance();

    // Opens the default device, sets the output to 44100 Hz 16-bit stereo and the listener's rolloff to 0.01.
    // OpenAL binds no device to a window, so the window only names whom the sound is for.
    void Init(const plat::Window* window);
    void Release();

    plat::SoundDevice& GetDevice() { return device_; }
    plat::Listener& GetListener() { return listener_; }

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

private:
    SoundManager() = default;
    ~SoundManager();

    plat::SoundDevice device_;
    plat::PrimaryBuffer primaryBuffer_;
    plat::Listener listener_;
};
