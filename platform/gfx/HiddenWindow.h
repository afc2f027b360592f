// A hidden SDL window to make a graphics device on where the game's own window is not wanted: the device tests
// and the benchmark. Under SDL's offscreen video driver this is a real GL drawable without a display.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace plat {

class HiddenWindow {
public:
    HiddenWindow(std::uint32_t width, std::uint32_t height);
    ~HiddenWindow();
    HiddenWindow(const HiddenWindow&) = delete;
    HiddenWindow& operator=(const HiddenWindow&) = delete;

    // Null when the video subsystem or the window could not be made.
    SDL_Window* Get() const { return window_; }

    // Makes a GL context of this window's own current on the calling thread, as a renderer of another window
    // (a message box's) may do behind the device's back; it lives as long as the window. False when refused.
    bool TakeCurrentContext();
    // Whether that context is the current one of the calling thread.
    bool HoldsCurrentContext() const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace plat
