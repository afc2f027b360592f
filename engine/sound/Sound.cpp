// Sound pools: loading a WAV file into copies, and playing them.
#include "engine/sound/Sound.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/WaveReader.h"
#include "platform/log/Log.h"

#include <memory>
#include <span>
#include <string>
#include <utility>

namespace {

// The I/O buffer WAV files are read through.
constexpr std::size_t kReadBufferBytes = 8192;
constexpr std::uint32_t kDataChunk = plat::MakeFourCC('d', 'a', 't', 'a');
// The form type that precedes the chunks inside "RIFF".
constexpr long kFormTypeBytes = 4;

// A buffer holding the data chunk of the WAV file at `path`; an empty one, with `reason` set, when the file
// gives none. The file closes on every return: RiffFile closes it when it goes out of scope.
plat::SoundBuffer ReadWave(const std::string& path, std::string& reason) {
    plat::RiffFile file;
    if (!file.Open(path, kReadBufferBytes, WaveReader::kLargestFile, &reason)) {
        return {};
    }
    plat::RiffChunk riff;
    std::unique_ptr<plat::WaveFormat> format;
    if (!WaveReader::ReadFormat(file, riff, format)) {
        reason = "not a RIFF WAVE file with a \"fmt \" chunk of 16 bytes or more";
        return {};
    }
    plat::RiffChunk data;
    data.id = kDataChunk;
    if (file.Seek(static_cast<long>(riff.dataOffset) + kFormTypeBytes, plat::SeekFrom::Start) < 0 ||
        !file.Descend(data, &riff, plat::RiffSearch::ChunkId)) {
        reason = "no \"data\" chunk inside the RIFF chunk";
        return {};
    }
    // The buffer is as big as the chunk says: a damaged size must not make it bigger than the file.
    if (!file.HoldsWhole(data)) {
        reason = "the \"data\" chunk claims " + std::to_string(data.size) + " bytes, more than the file holds";
        return {};
    }
    plat::SoundBuffer buffer =
        SoundManager::GetInstance().GetDevice().CreateBuffer(plat::BufferControl::With3D, *format, data.size);
    if (!buffer.IsValid()) {
        reason = "the sound device makes no buffer of " + std::to_string(data.size) + " bytes in its format (" +
            std::to_string(format->channels) + " channels, " + std::to_string(format->samplesPerSecond) + " Hz, " +
            std::to_string(format->bitsPerSample) + " bits)";
        return {};
    }
    const std::span<std::byte> block = buffer.Lock();
    std::uint32_t read = 0;
    const bool filled = WaveReader::Read(file, static_cast<std::uint32_t>(block.size()), block.data(), data, read);
    if (!buffer.Unlock() || !filled) {
        reason = "its \"data\" chunk cannot be read";
        return {};
    }
    WaveReader::Close(file, format);
    return buffer;
}

}  // namespace

Sound::Sound() = default;

Sound::~Sound() { Release(); }

bool Sound::Load(std::uint32_t count, bool is3D, const std::string& path) {
    copies_.emplace_back();
    if (!CreateBufferFromWave(0, path)) {
        return false;
    }
    if (count <= copyCount_) {
        plat::LogOnce(plat::LogLevel::Warning, "engine", path,
                      "cannot load the sound %s: asked for %u copies, not more than %u", path.c_str(), count,
                      copyCount_);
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
    std::string reason;
    plat::SoundBuffer buffer = ReadWave(path, reason);
    if (!buffer.IsValid()) {
        plat::LogOnce(plat::LogLevel::Warning, "engine", path, "cannot load the sound %s: %s", path.c_str(),
                      reason.c_str());
        return false;
    }
    copies_[slot] = std::move(buffer);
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
