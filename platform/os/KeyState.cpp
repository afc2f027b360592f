// Key states over SDL's keyboard and mouse state, or the scripted table of the test seam.
#include "platform/os/KeyState.h"

#include <array>
#include <atomic>

#include "platform/os/TestSeam.h"
#include "platform/os/WindowNative.h"

namespace plat {

namespace {

// Answers key queries from one of two sources: SDL's current state, or a table that tests fill.
// IsKeyDown checks the range first, then the scripted flag picks the source, and SystemKeyDown
// translates the numeric code into a scancode or mouse-button mask. The flag and table entries are
// atomic, so a query may overlap a change on another thread.
std::atomic<bool> scripted{false};
std::array<std::atomic<bool>, key::kCount> scriptedDown{};

bool ScancodeDown(SDL_Scancode code) {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    return keys && keys[code];
}

bool EitherDown(SDL_Scancode left, SDL_Scancode right) { return ScancodeDown(left) || ScancodeDown(right); }

bool ButtonDown(Uint32 mask) { return (SDL_GetMouseState(nullptr, nullptr) & mask) != 0; }

bool SystemKeyDown(int code) {
    // This relies on SDL numbering its letter scancodes consecutively: 'C' is 'A' + 2 and so
    // becomes SDL_SCANCODE_A + 2.
    if (code >= 'A' && code <= 'Z') return ScancodeDown(static_cast<SDL_Scancode>(SDL_SCANCODE_A + (code - 'A')));
    if (code >= '1' && code <= '9') return ScancodeDown(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (code - '1')));
    // Twelve codes from 112 map by offset, so 116 is F5; 124 falls through to the switch and reads
    // as up.
    if (code >= key::kF1 && code < key::kF1 + 12) {
        return ScancodeDown(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + (code - key::kF1)));
    }
    switch (code) {
        case key::kLeftButton: return ButtonDown(SDL_BUTTON_LMASK);
        case key::kRightButton: return ButtonDown(SDL_BUTTON_RMASK);
        case key::kMiddleButton: return ButtonDown(SDL_BUTTON_MMASK);
        case key::kBackspace: return ScancodeDown(SDL_SCANCODE_BACKSPACE);
        case key::kTab: return ScancodeDown(SDL_SCANCODE_TAB);
        case key::kEnter: return EitherDown(SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER);
        case key::kShift: return EitherDown(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT);
        case key::kControl: return EitherDown(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL);
        case key::kAlt: return EitherDown(SDL_SCANCODE_LALT, SDL_SCANCODE_RALT);
        case key::kEscape: return ScancodeDown(SDL_SCANCODE_ESCAPE);
        case key::kSpace: return ScancodeDown(SDL_SCANCODE_SPACE);
        case key::kLeft: return ScancodeDown(SDL_SCANCODE_LEFT);
        case key::kUp: return ScancodeDown(SDL_SCANCODE_UP);
        case key::kRight: return ScancodeDown(SDL_SCANCODE_RIGHT);
        case key::kDown: return ScancodeDown(SDL_SCANCODE_DOWN);
        // SDL places 0 after 9, not before 1, so the digit offset above cannot cover it.
        case '0': return ScancodeDown(SDL_SCANCODE_0);
        default: return false;
    }
}

}  // namespace

bool IsKeyDown(int virtualKey) {
    // The bound also protects the index into the scripted table.
    if (virtualKey < 0 || virtualKey >= key::kCount) return false;
    if (scripted) return scriptedDown[virtualKey];
    return SystemKeyDown(virtualKey);
}

namespace testseam {

void UseScriptedKeys(bool on) {
    scripted = on;
    // Switching in either direction releases the scripted keys, so none stays down into the next
    // test.
    for (auto& down : scriptedDown) down = false;
}

void SetKeyDown(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < key::kCount) scriptedDown[virtualKey] = down;
}

}  // namespace testseam

}  // namespace plat
