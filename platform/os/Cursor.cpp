// The cursor over SDL, or the scripted cursor of the test seam.
//
// The loading thread reads and places the cursor too (a mission's load puts it at the screen centre and lets
// the camera take its first look). SDL's cursor belongs to the main thread, so a placement or a change of
// visibility asked for on another thread is recorded here and carried out by the main thread the next time it
// collects events; until then that thread reads the placed point, or else the position the main thread read
// last.
#include "platform/os/Cursor.h"

#include <mutex>
#include <optional>

#include "platform/os/SystemEvents.h"
#include "platform/os/TestSeam.h"
#include "platform/os/WindowNative.h"

namespace plat {

namespace {

struct CursorState {
    int showCount = 0;
    bool scripted = false;
    Point scriptedPosition;
    // Where the cursor was last placed, until the system has reported the move.
    std::optional<Point> placed;
    // A placement asked for on another thread, for the main thread to carry out.
    std::optional<Point> pendingPlacement;
    // The show count changed on another thread; the main thread applies it.
    bool pendingVisibility = false;
    // What the main thread read last, for the other threads.
    Point lastRead;
};

std::mutex cursorMutex;

CursorState& State() {
    static CursorState state;
    return state;
}

void ApplyVisibility(const CursorState& state) {
    if (!state.scripted && EnsureVideo()) SDL_ShowCursor(state.showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

void Warp(Point screen) {
    if (SDL_WarpMouseGlobal(screen.x, screen.y) != 0) {
        // Drivers without global placement (the offscreen one) still place the pointer in the focused window.
        if (SDL_Window* focus = SDL_GetMouseFocus()) {
            int x = 0, y = 0;
            SDL_GetWindowPosition(focus, &x, &y);
            SDL_WarpMouseInWindow(focus, screen.x - x, screen.y - y);
        }
    }
}

}  // namespace

int ShowCursor(bool show) {
    const std::lock_guard lock(cursorMutex);
    CursorState& state = State();
    state.showCount += show ? 1 : -1;
    if (OnVideoThread()) {
        ApplyVisibility(state);
    } else {
        state.pendingVisibility = true;
    }
    return state.showCount;
}

bool IsCursorShowing() {
    const std::lock_guard lock(cursorMutex);
    return State().showCount >= 0;
}

void SetCursorVisible(bool visible) {
    if (IsCursorShowing() != visible) ShowCursor(visible);
}

Point GetCursorPosition() {
    const std::lock_guard lock(cursorMutex);
    CursorState& state = State();
    if (state.scripted) return state.scriptedPosition;
    if (state.placed) return *state.placed;
    if (!OnVideoThread()) return state.lastRead;
    Point position;
    if (EnsureVideo()) SDL_GetGlobalMouseState(&position.x, &position.y);
    state.lastRead = position;
    return position;
}

void SetCursorPosition(Point screen) {
    const std::lock_guard lock(cursorMutex);
    CursorState& state = State();
    if (state.scripted) {
        state.scriptedPosition = screen;
        return;
    }
    if (!OnVideoThread()) {
        state.pendingPlacement = screen;
        state.placed = screen;
        return;
    }
    if (!EnsureVideo()) return;
    Warp(screen);
    state.placed = screen;
}

void CursorEventsPumped() {
    const std::lock_guard lock(cursorMutex);
    CursorState& state = State();
    if (state.pendingVisibility) {
        state.pendingVisibility = false;
        ApplyVisibility(state);
    }
    if (state.pendingPlacement && !state.scripted) {
        // Placed now: the system reports the move with the next events, so the placed point stays until then.
        Warp(*state.pendingPlacement);
        state.placed = state.pendingPlacement;
        state.pendingPlacement.reset();
        return;
    }
    state.placed.reset();
}

namespace testseam {

void UseScriptedCursor(bool on) {
    const std::lock_guard lock(cursorMutex);
    CursorState& state = State();
    state.scripted = on;
    state.showCount = 0;
    state.scriptedPosition = {};
    state.pendingPlacement.reset();
    state.pendingVisibility = false;
}

void SetCursorPosition(Point screen) {
    const std::lock_guard lock(cursorMutex);
    State().scriptedPosition = screen;
}

int CursorShowCount() {
    const std::lock_guard lock(cursorMutex);
    return State().showCount;
}

}  // namespace testseam

}  // namespace plat
