// Asynchronous key and mouse-button states by the numeric virtual-key codes the game uses: 1 left button,
// 2 right button, 4 middle button, 8 backspace, 9 tab, 13 enter, 16 shift, 17 ctrl, 18 alt, 27 escape,
// 32 space, 37..40 left, up, right, down, '0'..'9' and 'A'..'Z' by their character codes, 112..123 F1..F12.
// Letters name physical key positions (the WASD cluster stays put on other keyboard layouts). A state is as of
// the last time the system's events were collected, which the main loop does every pass.
#pragma once

namespace plat {

namespace key {
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kF1 = 112;
inline constexpr int kCount = 256;
}  // namespace key

// Whether the key or button with this code is down; false for codes the keyboard does not have.
bool IsKeyDown(int virtualKey);

}  // namespace plat
