// The game window over SDL2.
#include "platform/os/Window.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/os/WindowNative.h"

namespace plat {

namespace {

std::thread::id videoThread;
// Whether the run named a video driver itself (SDL_VIDEODRIVER), as the tests and the scenario runner do.
bool driverNamed = false;

bool HeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// SDL falls back to its offscreen driver when no display can be reached. That is a display nobody sees: the
// game would wait there for answers to boxes no one can read. Only a run that names a driver itself gets one
// without a screen.
bool FellBackToHeadless() { return HeadlessDriver(SDL_GetCurrentVideoDriver()) && !driverNamed; }

// Wayland's client library looks for its display in the session's runtime folder (XDG_RUNTIME_DIR) unless it is
// handed a socket or an absolute path. Without that folder no Wayland display can be reached, and the library
// would say so on stderr in its own words before the game says that no display could be.
bool WaylandOutOfReach() {
    if (std::getenv("WAYLAND_SOCKET")) return false;
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display && display[0] == '/') return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return !runtime || runtime[0] != '/';
}

// Every driver SDL has but Wayland's, in SDL's own order of trying them.
std::string DriversButWayland() {
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!driver || std::strcmp(driver, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += driver;
    }
    return drivers;
}

// SDL tries the drivers it has in turn; one that cannot reach a display is left out, so that only the game
// reports a missing display.
void LeaveOutUnreachableDrivers() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    driverNamed = named && named[0] != '\0';
    if (!driverNamed && WaylandOutOfReach()) SDL_SetHint(SDL_HINT_VIDEODRIVER, DriversButWayland().c_str());
}

bool StartVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogError("platform", "the video system could not start: %s", SDL_GetError());
        return false;
    }
    if (FellBackToHeadless()) {
        LogError("platform", "the video system could not start: no display could be reached (is DISPLAY set?)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    return true;
}

}  // namespace

bool OnVideoThread() { return std::this_thread::get_id() == videoThread; }

bool OffVideoThread() { return videoThread != std::thread::id() && !OnVideoThread(); }

bool EnsureVideo() {
    static const bool ready = [] {
        videoThread = std::this_thread::get_id();
        // One close-button click must give one close message, and Ctrl-C in a terminal ends the process the
        // usual way instead of becoming a close request.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // Message boxes draw into plain window surfaces; an accelerated surface would make SDL recreate the
        // box window for a renderer of its own and drop the frame settings made on it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        LeaveOutUnreachableDrivers();
        return StartVideo();
    }();
    return ready;
}

bool IsHeadless() { return EnsureVideo() && HeadlessDriver(SDL_GetCurrentVideoDriver()); }

SDL_Window* NativeHandle(const Window& window) { return window.window_; }

std::unique_ptr<Window> Window::Create(const std::string& caption, int clientWidth, int clientHeight) {
    if (!EnsureVideo()) return nullptr;
    // SDL sizes the client area directly, so no outer-size correction is needed; the window starts at the
    // desktop's top-left corner with its frame inside the desktop.
    // X11 window managers offer maximising only to windows they may resize, so the window is resizable:
    // maximised is how the game runs windowed, and a border drag only stretches the picture as maximising does.
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), 0, 0, clientWidth, clientHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        LogError("platform", "the window could not be created: %s", SDL_GetError());
        return nullptr;
    }
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) SDL_SetWindowPosition(window, left, top);
    return std::unique_ptr<Window>(new Window(window));
}

Window::Window(SDL_Window* window) : window_(window) {}

Window::~Window() { SDL_DestroyWindow(window_); }

void Window::Show() { SDL_ShowWindow(window_); }

void Window::Maximize() { SDL_MaximizeWindow(window_); }

bool Window::EnterFullScreen() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_DisplayMode wanted{};
    SDL_GetWindowSize(window_, &wanted.w, &wanted.h);
    if (display < 0 || !SDL_GetClosestDisplayMode(display, &wanted, &mode) ||
        SDL_SetWindowDisplayMode(window_, &mode) != 0 || SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
        LogWarning("platform", "full screen was refused: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool Window::IsShown() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

Size Window::GetClientSize() const {
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) return {};
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

Point Window::GetClientOrigin() const {
    Point origin;
    SDL_GetWindowPosition(window_, &origin.x, &origin.y);
    return origin;
}

Point Window::ScreenToClient(Point screen) const {
    const Point origin = GetClientOrigin();
    return {screen.x - origin.x, screen.y - origin.y};
}

Point Window::ClientToScreen(Point client) const {
    const Point origin = GetClientOrigin();
    return {client.x + origin.x, client.y + origin.y};
}

std::uint32_t Window::Id() const { return SDL_GetWindowID(window_); }

}  // namespace plat
