// ShowMessage: the game's message routine for internal errors ("cast error", "Not Next Scene" and the like).
// The main loop and the scenes share it, so it lives here rather than with the application.
#pragma once

#include "platform/os/Window.h"

// Formats with the printf rules into at most 1023 characters (longer output is cut to fit) and shows the text
// in an OK box owned by `window`, captioned "Message". Returns 1 for OK, 0 when no box could be shown.
int ShowMessage(const plat::Window* window, const char* format, ...) __attribute__((format(printf, 2, 3)));
