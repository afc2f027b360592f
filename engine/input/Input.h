// Input: one table of 256 key states, by virtual-key code, that turns polled keys into press and release
// edges. Each query of a key reads whether it is down now and advances its state:
//   down after 0 -> 2 pressed, down after 1, 2 or 3 -> 3 held, up after 3 -> 1 released, otherwise up -> 0.
// So a second query of a key in the same frame reads 3, not 2: only the first caller in a frame sees a press,
// and a press held across a scene change is not seen again. Keys needed only as held are read directly with
// plat::IsKeyDown and leave the table alone. Main thread only.
#pragma once

class Input {
public:
    static constexpr int kUp = 0;
    static constexpr int kReleased = 1;
    static constexpr int kPressed = 2;
    static constexpr int kHeld = 3;

    // The key's new state, 0..3; `key` must be below 256.
    static int GetKey(int key);
};
