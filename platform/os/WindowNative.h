// Platform-internal: the SDL window behind a plat::Window, for the parts of the platform layer that attach to it
// (the OpenGL device, the message pump). Never included above platform/.
#pragma once

#include <SDL.h>

#include "platform/os/Window.h"

namespace plat {

SDL_Window* NativeHandle(const Window& window);

// Starts SDL's video and event systems once, with the hints the game needs; false (with the reason in the log)
// when there is no video, which includes having no display unless a driver without one was asked for.
bool EnsureVideo();
// Whether video runs without a visible display (the offscreen or dummy driver): nobody can see a window.
bool IsHeadless();
// Whether the calling thread is the one that started video (the main thread), which owns windows and events.
bool OnVideoThread();

}  // namespace plat
