/*
 * Turns polled key states into edges by comparing each poll with the state the key's last query
 * stored.
 */
#include "engine/input/Input.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "platform/os/KeyState.h"

int Input::GetKey(int key) {
    static std::array<int, plat::key::kCount> states{};
    assert(key >= 0 && key < plat::key::kCount && "virtual-key codes are below 256");
    if (key < 0 || key >= plat::key::kCount) return kUp;
    int& state = states[static_cast<std::size_t>(key)];
    if (plat::IsKeyDown(key)) {
        state = state == kUp ? kPressed : kHeld;
    } else {
        // A key seen down by one query only goes 2 to 0, without a release.
        state = state == kHeld ? kReleased : kUp;
    }
    return state;
}
