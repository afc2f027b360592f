// How platform/gfx writes to the log (internal to platform/gfx): its layer tag, and the warning for a state
// value without a GL mapping, said once per kind and value since a bad value set every frame would repeat it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/log/Log.h"

namespace plat::gl {

inline constexpr char kLogTag[] = "platform";

inline void WarnUnmappedOnce(const char* what, std::uint32_t value) {
    const std::string key = std::string("gfx unmapped ") + what + " " + std::to_string(value);
    LogOnce(LogLevel::Warning, kLogTag, key, "unknown %s %u; drawn with a fallback", what, value);
}

}  // namespace plat::gl
