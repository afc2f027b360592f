// Platform-internal: the functions a window's frame offers under X11, where window managers read them from
// the window's Motif hints: a message box may be moved, and closed only where closing has an answer (not a
// Yes/No box), never resized, minimised or maximised. Elsewhere (offscreen, Wayland) this does nothing.
#pragma once

#include <SDL.h>

namespace plat {

struct FrameFunctions {
    bool minimize = false;
    bool maximize = false;
    bool close = false;
};

void SetFrameFunctions(SDL_Window* window, FrameFunctions functions);

}  // namespace plat
