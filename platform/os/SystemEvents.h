// Platform-internal: the hand-over of SDL events between the pieces that read them. Anything that runs its own
// event loop (the message box) passes the events that are not its own to QueueSystemEvent, so the main loop
// still sees them afterwards.
#pragma once

#include <SDL.h>

namespace plat {

void QueueSystemEvent(const SDL_Event& event);
// Tells the cursor that the system's view of the pointer is current again (placements have been seen), and
// carries out the placement and visibility changes that other threads asked for (main thread).
void CursorEventsPumped();
// Carries out the cursor placement that another thread asked for last, if any (main thread, after the events).
void PlaceCursorForOtherThreads();
// Shows the boxes that other threads are waiting for (main thread, while collecting events).
void ShowMessageBoxesOfOtherThreads();

}  // namespace plat
