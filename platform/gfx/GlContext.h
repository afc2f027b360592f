// The OpenGL contexts behind the graphics device (internal to platform/gfx).
//
// The thread that creates the device draws with the main context. Any other thread that creates or releases
// resources (the world's loading thread) gets a second context that shares objects with the main one: it is
// made current on that thread at its first graphics call and released when the thread ends. Objects made there
// are finished (glFinish) before the call returns, so the drawing thread may bind them at once. Objects that GL
// does not share between contexts (vertex arrays, framebuffers) are made and used on the drawing thread only.
//
// Only one non-drawing thread can hold the loading context at a time; a second one waits for it.
#pragma once

struct SDL_Window;

namespace plat::gl {

// The device's hold on the contexts: they live from a successful Create until the owner is destroyed. The device
// declares it before its GL objects, so that those are deleted while the contexts still exist.
class ContextOwner {
public:
    ContextOwner() = default;
    ~ContextOwner();
    ContextOwner(const ContextOwner&) = delete;
    ContextOwner& operator=(const ContextOwner&) = delete;

    // Creates the main context on `window` (current on the calling thread) and the loading context that shares
    // with it. `attempt` 0, 1, 2: accelerated core 3.3, any core 3.3, compatibility 3.3. False leaves nothing
    // made, with the reason in `error`. Only one owner at a time holds contexts.
    bool Create(SDL_Window* window, int attempt, const char** error);

private:
    bool created_ = false;
};
// Grows with every device: an object made for an earlier device is stale and must not be used or deleted
// (its name may belong to another object now).
unsigned Generation();
// Whether an object made in `generation` may be used (and deleted) now.
bool Current(unsigned generation);
bool OnDrawingThread();

SDL_Window* MainWindow();

// Makes the main context current again on the drawing thread if something else (another window's renderer,
// such as a message box's) took its place. Called at the frame's boundaries and before creating resources.
void RestoreMainContext();

// Makes a context current on the calling thread for the lifetime of the scope: the main context on the drawing
// thread (already current), the loading context elsewhere. `Valid` is false when there is no device. On a
// loading thread the outermost scope finishes (glFinish) what was done inside it when it ends.
class ThreadScope {
public:
    ThreadScope();
    ~ThreadScope();
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;
    bool Valid() const { return valid_; }

private:
    bool valid_ = false;
    bool loading_ = false;
};

}  // namespace plat::gl
