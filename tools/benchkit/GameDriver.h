// The real game, started headless and driven like a player for the benchmarks: scripted keys, cursor and
// message-box answers (a box without an answer ends the run), the game started windowed, frames of the main
// loop either paced on the real clock as in play or back to back with each one finished on the GPU before the
// next, clicks at back-buffer positions, and waits for a scene.
#pragma once

#include <chrono>
#include <functional>

#include "platform/os/Window.h"
#include "scene/Child.h"

class TitleParent;

namespace benchkit {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start);

enum class Pacing {
    RealTime,    // each frame sleeps out its period, as the game's main loop does
    BackToBack,  // no sleep; each frame is finished (glFinish) before the call returns
};

class GameDriver {
public:
    explicit GameDriver(Pacing pacing) : pacing_(pacing) {}

    // The test seam's scripted input and boxes, the full-screen question answered No, Application::Initialize.
    bool Start();
    // Application::Shutdown and the seam's handlers let go.
    void Finish();

    // `count` frames of the current scene (the window messages between them handled).
    void RunFrames(int count) const;
    // Frames until `reached` holds after one; the seconds that took.
    double RunUntil(const std::function<bool()>& reached) const;
    // The left button pressed for one frame, at the cursor as it is.
    void Click() const;
    // The cursor moved to the back-buffer point (two frames to see it), then a click.
    void ClickAt(plat::Point client) const;
    void MoveCursor(plat::Point client) const;

    // Deletes the current top-level scene (waiting for its loading thread), empties the menu and the quad lists
    // it filled and makes `scene` current.
    static void MakeCurrent(Child* scene);
    static Child* Current();

private:
    Pacing pacing_;
};

// The title side's parent when it is the current scene, else null.
TitleParent* TitleSide();
// The title side shows the title menu.
bool OnTitle();

}  // namespace benchkit
