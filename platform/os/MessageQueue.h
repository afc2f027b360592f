// The thread's window messages, peeked one at a time by the main loop: the client size after a change (0 x 0
// when minimised), a request to close the window (one per click of its close button) and mouse-wheel turns
// (signed, 120 per notch, positive away from the user). Everything else the windowing system reports is
// absorbed here; key and button states are read asynchronously (KeyState.h).
#pragma once

#include <cstdint>
#include <optional>

namespace plat {

enum class MessageKind { Size, Close, MouseWheel };

struct Message {
    MessageKind kind = MessageKind::Close;
    std::uint32_t windowId = 0;
    int width = 0, height = 0;  // Size
    int wheelDelta = 0;         // MouseWheel
};

// Removes and returns the oldest waiting message, collecting new ones from the system first when none waits.
std::optional<Message> PeekMessage();

// Collects what the system has reported (also done by PeekMessage); key, button and cursor states follow it.
void PumpSystemEvents();

inline constexpr int kWheelDeltaPerNotch = 120;

}  // namespace plat
