// The system cursor: its visibility by a show count (each show raises it, each hide lowers it; the cursor is
// visible while the count is 0 or more), its position in desktop coordinates and its placement. A position read
// right after a placement is the placed point. Any thread may call these: what another thread than the main
// one asks of the system cursor is carried out by the main thread when it next collects events.
#pragma once

#include "platform/os/Window.h"

namespace plat {

// Raises (show) or lowers (hide) the show count and returns the new count.
int ShowCursor(bool show);
bool IsCursorShowing();
// Raises or lowers the show count once, only when that changes the visibility: the cursor ends up visible or
// hidden as asked, without piling up shows or hides.
void SetCursorVisible(bool visible);

Point GetCursorPosition();
void SetCursorPosition(Point screen);

}  // namespace plat
