// Application: the game window, start-up, the fixed-period main loop that drives the current top-level scene,
// and shutdown. The state that lower layers read (client size, quit flag, wheel delta, frame period) lives
// in ApplicationState (engine/core), which this class fills. One instance, made on first use; main thread only.
#pragma once

#include <memory>

#include "engine/core/ApplicationState.h"
#include "platform/os/MessageQueue.h"
#include "platform/os/Window.h"

class Application {
public:
    static Application& GetInstance();

    // The start-up sequence: window, timer resolution, the full-screen question, the devices, the cursor and
    // the random seed. False when the window cannot be made or the graphics device cannot start (both shown as
    // the graphics start-up failure).
    bool Initialize();
    // Main-loop passes until the quit flag is set; returns 0.
    int Run();
    // One pass of the main loop: one waiting window message handled, or else one frame. True for a frame. A
    // frame sleeps out the rest of its period unless `paced` is false (the frame benchmark times frames back to
    // back).
    bool RunPass(bool paced = true);
    // The shutdown sequence after Run: the timer resolution, the current scene, the devices, the window.
    void Shutdown();

    void ConfirmQuit() { ApplicationState::GetInstance().ConfirmQuit(); }
    plat::Window* GetWindow() const { return window_.get(); }

private:
    Application() = default;
    void RunFrame(bool paced);
    // The frame itself: the blur's decay, the scene's update, its draw and the present.
    void StepAndDrawFrame();

    std::unique_ptr<plat::Window> window_;
};

// The window procedure: a size message records the client size, a close message asks the quit question (the
// window stays), a wheel message records its delta (a later one in the same frame overwrites it). Returns 0.
int WndProc(plat::Window* window, const plat::Message& message);
