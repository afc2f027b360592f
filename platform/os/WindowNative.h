// Platform-internal: the SDL window behind a plat::Window, for the parts of the platform layer that attach to it
// (the OpenGL device, the message pump). Never included above platform/.
#pragma once

#include <SDL.h>

#include "platform/os/Window.h"

namespace plat {

SDL_Window* NativeHandle(const Window& window);

// Starts SDL's video and event systems once, with the hints the game needs; false when there is no video.
bool EnsureVideo();
// Whether the calling thread is the one that started video (the main thread), which owns windows and events.
bool OnVideoThread();
// Whether video has started, on another thread than the calling one (a loading thread).
bool OffVideoThread();

}  // namespace plat
