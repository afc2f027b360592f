// The application's state that the layers below the application need: the game window, its client size,
// the quit flag, the mouse-wheel delta of the frame and the frame period, plus the quit question.
// Application (app/) owns the window and the main loop and fills this holder; the engine (mouse position,
// camera), the scenes (Escape asks the quit question, the mission-complete screen changes the frame period)
// read and write it here, because nothing below app/ may include app/. One instance, made on first use;
// main thread only.
#pragma once

#include <cstdint>

namespace plat {
class Window;
}

class ApplicationState {
public:
    static ApplicationState& GetInstance();

    plat::Window* GetWindow() const { return window_; }
    void SetWindow(plat::Window* window) { window_ = window; }

    int GetClientWidth() const { return clientWidth_; }
    int GetClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height) {
        clientWidth_ = width;
        clientHeight_ = height;
    }

    // 0 while running; 1 once the player confirmed quitting; never reset.
    std::uint8_t GetQuitFlag() const { return quitFlag_; }
    void SetQuitFlag() { quitFlag_ = 1; }

    // Signed distance of the frame's last wheel turn (120 per notch, positive away from the user); 0 after
    // each frame.
    int GetWheelDelta() const { return wheelDelta_; }
    void SetWheelDelta(int delta) { wheelDelta_ = delta; }

    // Milliseconds per frame: 16, except during the slow motion of the mission-complete screen (40).
    std::uint32_t GetFramePeriod() const { return framePeriod_; }
    void SetFramePeriod(std::uint32_t milliseconds) { framePeriod_ = milliseconds; }

    // Asks "終了しますか？" (OK / Cancel, Cancel preselected) with the system cursor shown, and sets the quit flag
    // on OK. The window close button and Escape on the menus and screens come here.
    void ConfirmQuit();

    // Back to the state at start-up (a new run of the main loop in the tests).
    void Reset();

private:
    ApplicationState() = default;

    plat::Window* window_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    std::uint8_t quitFlag_ = 0;
    int wheelDelta_ = 0;
    std::uint32_t framePeriod_ = 16;
};
