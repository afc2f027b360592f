// Hidden GL-capable window for device tests and benchmarks.
#include "platform/gfx/HiddenWindow.h"

#include <SDL2/SDL.h>

namespace plat {

// Ties a hidden OpenGL window to one count on SDL's video subsystem. The constructor gives that
// count back when window creation fails, so a non-null window_ means both are held.
HiddenWindow::HiddenWindow(std::uint32_t width, std::uint32_t height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("", 0, 0, static_cast<int>(width), static_cast<int>(height),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HiddenWindow::TakeCurrentContext() {
    if (!window_ || context_) return false;
    context_ = SDL_GL_CreateContext(window_);
    return context_ != nullptr;
}

bool HiddenWindow::HoldsCurrentContext() const { return context_ && SDL_GL_GetCurrentContext() == context_; }

HiddenWindow::~HiddenWindow() {
    if (!window_) return;
    // The context goes before its window and the window before the subsystem, the reverse of the
    // order they were made in.
    if (context_) SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace plat
