// Sound start-up and shutdown.
#include "engine/sound/SoundManager.h"

#include "platform/sound/WaveFormat.h"

namespace {

constexpr std::uint32_t kOutputRate = 44100;
constexpr float kListenerRolloff = 0.01f;

}  // namespace

SoundManager& SoundManager::GetInstance() {
    static SoundManager instance;
    return instance;
}

SoundManager::~SoundManager() { Release(); }

void SoundManager::Init(const plat::Window* /*window*/) {
    device = plat::SoundDevice::OpenDefault();
    primaryBuffer = device.CreatePrimaryBuffer();
    primaryBuffer.SetFormat(plat::StereoPcm16(kOutputRate));
    listener = primaryBuffer.GetListener();
    listener.SetRolloffFactor(kListenerRolloff, plat::Apply::Immediate);
}

void SoundManager::Release() {
    primaryBuffer.Release();
    listener.Release();
    device.Close();
}
