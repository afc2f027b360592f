// Sound start-up and shutdown.
#include "engine/sound/SoundManager.h"

#include "platform/sound/WaveFormat.h"

namespace {

// Opens the sound output and holds it for its callers. Init goes from device to primary buffer to
// listener, each obtained from the one before, so the order is fixed; Release lets go of buffer
// and listener before closing the device.
constexpr std::uint32_t kOutputRate = 44100;
constexpr float kListenerRolloff = 0.01f;

}  // namespace

SoundManager& SoundManager::GetInstance() {
    static SoundManager instance;
    return instance;
}

SoundManager::~SoundManager() { Release(); }

void SoundManager::Init(const plat::Window* /*window*/) {
    device_ = plat::SoundDevice::OpenDefault();
    primaryBuffer_ = device_.CreatePrimaryBuffer();
    primaryBuffer_.SetFormat(plat::StereoPcm16(kOutputRate));
    listener_ = primaryBuffer_.GetListener();
    listener_.SetRolloffFactor(kListenerRolloff, plat::Apply::Immediate);
}

void SoundManager::Release() {
    primaryBuffer_.Release();
    listener_.Release();
    device_.Close();
}
