// The cursor over SDL, or the scripted cursor of the test seam.
#include "platform/os/Cursor.h"

#include <optional>

#include "platform/os/SystemEvents.h"
#include "platform/os/TestSeam.h"
#include "platform/os/WindowNative.h"

namespace plat {

namespace {

int showCount = 0;
bool scripted = false;
Point scriptedPosition;
// Where the cursor was last placed, until the system has reported the move.
std::optional<Point> placed;

}  // namespace

int ShowCursor(bool show) {
    showCount += show ? 1 : -1;
    if (!scripted && EnsureVideo()) SDL_ShowCursor(showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return showCount;
}

bool IsCursorShowing() { return showCount >= 0; }

void SetCursorVisible(bool visible) {
    if (IsCursorShowing() != visible) ShowCursor(visible);
}

Point GetCursorPosition() {
    if (scripted) return scriptedPosition;
    if (placed) return *placed;
    Point position;
    if (EnsureVideo()) SDL_GetGlobalMouseState(&position.x, &position.y);
    return position;
}

void SetCursorPosition(Point screen) {
    if (scripted) {
        scriptedPosition = screen;
        return;
    }
    if (!EnsureVideo()) return;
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

void CursorEventsPumped() { placed.reset(); }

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
