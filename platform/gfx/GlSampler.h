// Sampler states, in the device's own values, onto GL sampler objects (internal to platform/gfx): the device's
// stage-0 sampler and the samplers of effect texture parameters take their filters and addressing the same way.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gfx/GfxTypes.h"

namespace plat::gl {

using SamplerStates = std::array<std::uint32_t, static_cast<int>(SamplerState::Count)>;

// Every state of `states` (indexed by SamplerState) onto the GL sampler object `sampler`.
void ApplySamplerStates(unsigned sampler, const SamplerStates& states);

}  // namespace plat::gl
