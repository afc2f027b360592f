// The game window: one top-level window with a caption bar and minimise, maximise and close buttons, placed so
// that its client area has exactly the size asked for. (X11 window managers offer maximising only to windows
// whose border may be dragged, so it can be resized as well.) It is created hidden (the
// graphics device attaches to it first) and shown when start-up is ready. Window calls belong to the
// main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace plat {

struct Point {
    int x = 0, y = 0;
};

inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }

struct Size {
    int width = 0, height = 0;
};

class Window {
public:
    // A hidden window at the top-left corner of the desktop whose client area is clientWidth x clientHeight;
    // null (with the reason in the log) when the video system or the window cannot be made.
    static std::unique_ptr<Window> Create(const std::string& caption, int clientWidth, int clientHeight);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Show();
    // Fills the desktop's work area, keeping the caption bar; the picture is stretched to fit.
    void Maximize();
    // Exclusive full screen in a display mode of the window's current client size; false when refused.
    bool EnterFullScreen();
    bool IsShown() const;

    // The client area's size (0 x 0 while minimised) and its top-left corner on the desktop.
    Size GetClientSize() const;
    Point GetClientOrigin() const;
    Point ScreenToClient(Point screen) const;
    Point ClientToScreen(Point client) const;

    std::uint32_t Id() const;

private:
    explicit Window(SDL_Window* window);
    friend SDL_Window* NativeHandle(const Window& window);

    SDL_Window* window_;
};

}  // namespace plat
