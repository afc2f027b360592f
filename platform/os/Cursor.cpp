// The cursor over SDL, or the scripted cursor of the test seam.
#include "platform/os/Cursor.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/os/SystemEvents.h"
#include "platform/os/TestSeam.h"
#include "platform/os/WindowNative.h"

namespace plat {

namespace {

// Read and changed on any thread; only the main thread applies it to the system cursor.
std::atomic<int> showCount{0};
// A loading thread changed the show count: the main thread applies it when it next collects events.
std::atomic<bool> visibilityHanded{false};
bool scripted = false;
Point scriptedPosition;
// Where the cursor was last placed, until the system has reported the move.
std::optional<Point> placed;
// The virtual cursor of relative motion, while the system cannot place the pointer.
std::optional<Point> virtualCursor;
// The pointer as last followed, and the system's global position as last read.
std::optional<Point> followed;
Point lastGlobal;

// What the main thread and the other threads share of the cursor: the placement another thread asked for last,
// waiting for the main thread, and the position the main thread read last.
struct SharedCursor {
    std::mutex mutex;
    std::optional<Point> handedPlacement;
    Point lastRead;
};

SharedCursor& Shared() {
    static SharedCursor shared;
    return shared;
}

// Wayland gives no program the pointer's position on the desktop nor lets it move the pointer.
bool SystemPlacesNoPointer() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") == 0;
}

Point ClampToDisplay(Point point) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return point;
    return {std::clamp(point.x, bounds.x, bounds.x + bounds.w - 1),
            std::clamp(point.y, bounds.y, bounds.y + bounds.h - 1)};
}

Point ReadVirtualCursor() {
    int dx = 0, dy = 0;
    SDL_GetRelativeMouseState(&dx, &dy);
    virtualCursor = ClampToDisplay({virtualCursor->x + dx, virtualCursor->y + dy});
    return *virtualCursor;
}

void PlaceVirtualCursor(Point screen) {
    if (!virtualCursor) SDL_SetRelativeMouseMode(SDL_TRUE);
    // The motion before the placement belongs to the old position.
    SDL_GetRelativeMouseState(nullptr, nullptr);
    virtualCursor = screen;
}

void LeaveVirtualCursor() {
    if (!virtualCursor) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    virtualCursor.reset();
}

void PlaceSystemCursor(Point screen) {
    if (!EnsureVideo()) return;
    if (SystemPlacesNoPointer()) {
        PlaceVirtualCursor(screen);
        return;
    }
    if (SDL_WarpMouseGlobal(screen.x, screen.y) != 0) {
        // Drivers without global placement (the offscreen one) still place the pointer in the focused window.
        if (SDL_Window* focus = SDL_GetMouseFocus()) {
            int x = 0, y = 0;
            SDL_GetWindowPosition(focus, &x, &y);
            SDL_WarpMouseInWindow(focus, screen.x - x, screen.y - y);
        }
    }
    placed = screen;
}

// Main thread.
void Place(Point screen) {
    if (scripted) {
        scriptedPosition = screen;
        return;
    }
    PlaceSystemCursor(screen);
}

// The pointer over one of the game's windows, from that window's own pointer events, which follow every move,
// relative or absolute.
std::optional<Point> PointerOverWindow() {
    SDL_Window* focus = SDL_GetMouseFocus();
    if (!focus) return std::nullopt;
    Point client, origin;
    SDL_GetMouseState(&client.x, &client.y);
    SDL_GetWindowPosition(focus, &origin.x, &origin.y);
    return Point{origin.x + client.x, origin.y + client.y};
}

// The system's global position is not enough on its own: on X11 it is read again only after raw relative
// motion, so an absolute move (a remote desktop, a tablet, a shared pointer, a scripted move) would leave it
// where it was. Outside the game's windows it is all there is, and it is taken once it has moved.
Point FollowSystemPointer() {
    Point global;
    SDL_GetGlobalMouseState(&global.x, &global.y);
    const bool globalMoved = !(global == lastGlobal);
    lastGlobal = global;
    if (const std::optional<Point> over = PointerOverWindow()) {
        followed = over;
    } else if (globalMoved || !followed) {
        followed = global;
    }
    return *followed;
}

// Main thread.
Point ReadPosition() {
    if (scripted) return scriptedPosition;
    if (virtualCursor) return ReadVirtualCursor();
    if (placed) return *placed;
    if (!EnsureVideo()) return {};
    return FollowSystemPointer();
}

// Main thread.
void ApplyVisibility() {
    if (scripted || !EnsureVideo()) return;
    if (showCount >= 0) LeaveVirtualCursor();
    SDL_ShowCursor(showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

int ShowCursor(bool show) {
    const int count = showCount += show ? 1 : -1;
    if (OffVideoThread()) {
        visibilityHanded = true;
    } else {
        ApplyVisibility();
    }
    return count;
}

bool IsCursorShowing() { return showCount >= 0; }

void SetCursorVisible(bool visible) {
    if (IsCursorShowing() != visible) ShowCursor(visible);
}

Point GetCursorPosition() {
    SharedCursor& shared = Shared();
    if (OffVideoThread()) {
        // Only the main thread asks the system; another thread sees its own placement at once.
        const std::lock_guard lock(shared.mutex);
        return shared.handedPlacement.value_or(shared.lastRead);
    }
    const Point position = ReadPosition();
    const std::lock_guard lock(shared.mutex);
    shared.lastRead = position;
    return position;
}

void SetCursorPosition(Point screen) {
    if (OffVideoThread()) {
        SharedCursor& shared = Shared();
        const std::lock_guard lock(shared.mutex);
        shared.handedPlacement = screen;
        return;
    }
    Place(screen);
}

void CursorEventsPumped() { placed.reset(); }

void PlaceCursorForOtherThreads() {
    if (visibilityHanded.exchange(false)) ApplyVisibility();
    SharedCursor& shared = Shared();
    std::optional<Point> point;
    {
        const std::lock_guard lock(shared.mutex);
        point = shared.handedPlacement;
        shared.handedPlacement.reset();
    }
    if (point) Place(*point);
}

namespace testseam {

void UseScriptedCursor(bool on) {
    scripted = on;
    showCount = 0;
    scriptedPosition = {};
}

void SetCursorPosition(Point screen) { scriptedPosition = screen; }

int CursorShowCount() { return showCount; }

}  // namespace testseam

}  // namespace plat
