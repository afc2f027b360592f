// One WAV file held as a fixed number of identical buffers, so that up to that many plays of it overlap: a play
// takes the first idle copy and is dropped when every copy is busy. Copy 0 is read from the file; the others
// are duplicates sharing its data. Positional sounds are heard from where they are played; the others as if
// at the listener.
#pragma once

#include "platform/math/Vector.h"
#include "platform/sound/SoundBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Sound {
public:
    // Play flag: loop until stopped (otherwise the copy plays once).
    static constexpr std::uint32_t kPlayLooping = 1;

    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Reads `path` into `copyCount` buffers, positional when `is3D`. False for an unreadable or malformed file,
    // a format the device refuses, or a copy count of 0; the first failure of a path is logged with its reason.
    bool Load(std::uint32_t copyCount, bool is3D, const std::string& path);
    // Plays the first idle copy at `position` (a world point), once or looping as `flags` say.
    void Play(std::uint32_t flags, const plat::Vec3& position);
    // Stops and rewinds every copy.
    void Stop();
    // Releases every copy; the copy count stays as it was.
    void Release();
    // Makes the buffer in `slot` from the WAV file at `path`.
    bool CreateBufferFromWave(std::size_t slot, const std::string& path);

    // Sets the volume, in hundredths of a decibel, of every copy.
    void SetVolume(std::int32_t volume);

    std::uint32_t GetCopyCount() const { return copyCount_; }
    // Copies playing right now.
    std::uint32_t GetPlayingCount();

private:
    std::vector<plat::SoundBuffer> copies_;  // copy 0 from the file, the others duplicates of it
    std::uint32_t copyCount_ = 0;            // 0 until loaded
};
