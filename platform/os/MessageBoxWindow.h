// Platform-internal: the message box as a window of our own. SDL's own box on X11 draws with core X fonts,
// which have no Japanese glyphs on a stock desktop, so the box lays its text out with FreeType in a Japanese
// gothic face found through fontconfig and draws it into a plain window surface.
#pragma once

#include "platform/os/MessageBox.h"

namespace plat {

MessageBoxResult RunMessageBoxWindow(const MessageBoxRequest& request);

}  // namespace plat
