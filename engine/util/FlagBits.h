// The bit operations on the flag bytes of characters, map objects, casings and bullets.
#pragma once

#include <cstdint>

inline void SetFlag(std::uint8_t& flags, std::uint8_t bits) { flags = static_cast<std::uint8_t>(flags | bits); }
inline void ClearFlag(std::uint8_t& flags, std::uint8_t bits) { flags = static_cast<std::uint8_t>(flags & ~bits); }
// True when any of `bits` is set.
inline bool CheckFlag(std::uint8_t flags, std::uint8_t bits) { return (flags & bits) != 0; }
