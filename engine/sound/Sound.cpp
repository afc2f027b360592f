// Sound pools: loading a WAV file into copies, and playing them.
#include "engine/sound/Sound.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/WaveReader.h"

#include <memory>

namespace {

// The I/O buffer WAV files are read through.
constexpr std::size_t kReadBufferBytes = 8192;
constexpr std::uint32_t kDataChunk = plat::MakeFourCC('d', 'a', 't', 'a');
// The form type that precedes the chunks inside "RIFF".
constexpr long kFormTypeBytes = 4;

}  // namespace

Sound::Sound() = default;

Sound::~Sound() { Release(); }

bool Sound::Load(std::uint32_t count, bool is3D, const std::string& path) {
    copies_.emplace_back();
    if (!CreateBufferFromWave(0, path)) {
        return false;
    }
    if (count <= copyCount_) {
        return false;
    }
    copyCount_ = count;
    const plat::Sound3DMode mode = is3D ? plat::Sound3DMode::Normal : plat::Sound3DMode::Disabled;
    copies_[0].Set3DMode(mode, plat::Apply::Deferred);
    plat::SoundDevice& device = SoundManager::GetInstance().GetDevice();
    for (std::uint32_t i = 1; i < count; ++i) {
        copies_.push_back(device.DuplicateBuffer(copies_[0]));
        copies_.back().Set3DMode(mode, plat::Apply::Deferred);
    }
    SoundManager::GetInstance().GetListener().CommitDeferredSettings();
    // Warm-up: one play through the device before the game needs it.
    Play(0, plat::Vec3{});
    for (plat::SoundBuffer& copy : copies_) {
        copy.Stop();
        copy.SetPlayPosition(0);
    }
    return true;
}

bool Sound::CreateBufferFromWave(std::size_t slot, const std::string& path) {
    // The file closes on every return: RiffFile closes it when it goes out of scope.
    plat::RiffFile file;
    if (!file.Open(path, kReadBufferBytes)) {
        return false;
    }
    plat::RiffChunk riff;
    std::unique_ptr<plat::WaveFormat> format;
    if (!WaveReader::ReadFormat(file, riff, format)) {
        return false;
    }
    plat::RiffChunk data;
    data.id = kDataChunk;
    if (file.Seek(static_cast<long>(riff.dataOffset) + kFormTypeBytes, plat::SeekFrom::Start) < 0 ||
        !file.Descend(data, &riff, plat::RiffSearch::ChunkId)) {
        return false;
    }
    plat::SoundBuffer buffer =
        SoundManager::GetInstance().GetDevice().CreateBuffer(plat::BufferControl::With3D, *format, data.size);
    if (!buffer.IsValid()) {
        return false;
    }
    const std::span<std::byte> block = buffer.Lock();
    std::uint32_t read = 0;
    const bool filled = WaveReader::Read(file, static_cast<std::uint32_t>(block.size()), block.data(), data, read);
    if (!buffer.Unlock() || !filled) {
        return false;
    }
    copies_[slot] = std::move(buffer);
    WaveReader::Close(file, format);
    return true;
}

void Sound::Play(std::uint32_t flags, const plat::Vec3& position) {
    for (plat::SoundBuffer& copy : copies_) {
        if (copy.IsPlaying()) {
            continue;
        }
        copy.Set3DPosition(position, plat::Apply::Immediate);
        copy.Play((flags & kPlayLooping) != 0);
        return;
    }
}

void Sound::Stop() {
    for (plat::SoundBuffer& copy : copies_) {
        copy.Stop();
        copy.SetPlayPosition(0);
    }
}

void Sound::Release() { copies_.clear(); }

void Sound::SetVolume(std::int32_t volume) {
    for (plat::SoundBuffer& copy : copies_) {
        copy.SetVolume(volume);
    }
}

std::uint32_t Sound::GetPlayingCount() {
    std::uint32_t playing = 0;
    for (plat::SoundBuffer& copy : copies_) {
        playing += copy.IsPlaying() ? 1 : 0;
    }
    return playing;
}
