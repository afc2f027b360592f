// The sound part of the platform's test seam: tests and the scenario runner make the game's own device a
// loopback device, then read its mix. The game itself never calls anything declared here.
#pragma once

#include "platform/sound/SoundDevice.h"

#include <cstdint>
#include <optional>
#include <span>

namespace plat::testseam {

// While set, SoundDevice::OpenDefault opens a loopback device with these options; nullopt restores the default.
void UseLoopbackSound(std::optional<LoopbackOptions> options);
// Mixes the next frames of the loopback device that OpenDefault opened last; silence when there is none.
void RenderSound(std::span<std::int16_t> interleavedStereo);

}  // namespace plat::testseam
