// Platform-internal: the functions a message box's frame offers under X11, where window managers read them from
// the window's Motif hints: the box may be moved, and closed only where closing has an answer (not a Yes/No
// box); it is never resized, minimised or maximised. Elsewhere (offscreen, Wayland) this does nothing.
#pragma once

#include <SDL.h>

namespace plat {

void SetMessageBoxFrame(SDL_Window* box, bool closable);

}  // namespace plat
