// Seeded random input for long unattended runs: each frame it may move the cursor over the window, press or
// release one of the keys the game reads (the mouse buttons, W A S D, the arrows, Space, Escape, 1 2 3, T,
// Control) and turn the wheel, through the platform's test seam as a script's commands do. Its generator is its
// own, never the game's per-thread one, so the game draws its random numbers exactly as it would without it;
// the same seed gives the same input frame by frame.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "platform/os/Window.h"

namespace scenario {

class RandomInput {
public:
    explicit RandomInput(std::uint32_t seed = 1);

    void Reseed(std::uint32_t seed);
    // Draws this frame's input for a window whose client area is `client`; the cursor position it leaves, in
    // client pixels, is for the caller to place (the seam wants screen coordinates).
    plat::Point Step(plat::Size client);
    // Lets go of every key this input holds, so that what follows starts with all keys up.
    void ReleaseKeys();

private:
    struct KeyHabit {
        int key;
        std::uint32_t pressOneIn;    // while up, pressed with a chance of 1 in this per frame
        std::uint32_t releaseOneIn;  // while down, released with a chance of 1 in this per frame
    };
    // What the game reads, with habits that let each scene see enough of each: clicks often enough to hit a
    // menu button now and then, driving keys held for a while, Escape rarely (it pauses the mission), Down
    // often enough that the player's hit points run out in a few thousand frames.
    static constexpr std::array<KeyHabit, 17> kHabits{{
        {1, 15, 6},   // left button: clicks and bursts of fire
        {2, 400, 3},  // right button: the view
        {'W', 60, 90},
        {'A', 50, 20},
        {'S', 150, 40},
        {'D', 50, 20},
        {37, 300, 5},
        {38, 300, 2},
        {39, 300, 5},
        {40, 50, 2},  // arrows; Up and Down change hit points
        {32, 200, 5},
        {27, 600, 2},  // Space, Escape
        {'1', 600, 3},
        {'2', 600, 3},
        {'3', 600, 3},
        {'T', 2000, 2},
        {17, 500, 20},  // the damage-smoke toggle, Control
    }};

    // A number from 0 to `count` - 1.
    std::uint32_t Below(std::uint32_t count);
    bool OneIn(std::uint32_t count) { return Below(count) == 0; }
    int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::uint32_t>(high - low + 1))); }
    void MoveCursor(plat::Size client);

    std::mt19937 generator_;
    plat::Point cursor_{};
    std::array<bool, kHabits.size()> down_{};
};

}  // namespace scenario
