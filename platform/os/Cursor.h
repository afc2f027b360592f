// The system cursor: its visibility by a show count (each show raises it, each hide lowers it; the cursor is
// visible while the count is 0 or more), its position in desktop coordinates and its placement. A position read
// right after a placement is the placed point. The position follows the pointer however it moved, relatively or
// to an absolute point: over one of the game's windows as that window's own pointer events report it, elsewhere
// as the system's global position last moved.
//
// A placement asked for by another thread than the one that owns the window (the loading thread parks the
// cursor at the start of a mission) is handed to the main thread and carried out the next time it collects the
// system's events; until then the cursor stays where it was. A change of the show count on such a thread counts
// at once and reaches the system cursor the same way.
//
// Where the system lets no program place the pointer (Wayland), the first placement switches to relative mouse
// motion with a virtual cursor: the position is the last placed point plus the motion reported since, kept on
// the display, and the system's pointer stays inside the window. Showing the cursor again gives the pointer
// back to the system.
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
// Any thread; see above for placements from other threads.
void SetCursorPosition(Point screen);

}  // namespace plat
