// Main and loading contexts of the graphics device; see GlContext.h for the threading rules.
#include "platform/gfx/GlContext.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cassert>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace plat::gl {
namespace {

struct Contexts {
    SDL_Window* window = nullptr;
    SDL_Window* loadingWindow = nullptr;  // hidden 1x1 window the loading context is current on
    SDL_GLContext main = nullptr;
    SDL_GLContext loading = nullptr;
    std::thread::id drawingThread;
};

std::mutex g_mutex;  // guards g_contexts and g_loadingHolder
std::condition_variable g_loadingFree;
Contexts g_contexts;
bool g_alive = false;
unsigned g_generation = 0;
std::thread::id g_loadingHolder;

// Releases the loading context when the thread that holds it ends, and SDL's data for that thread (the current
// context, the error text), which SDL frees by itself only on threads that it made.
struct LoadingHold {
    bool held = false;
    bool calledSdl = false;
    ~LoadingHold() {
        if (held) {
            std::lock_guard lock(g_mutex);
            if (g_alive) SDL_GL_MakeCurrent(g_contexts.loadingWindow, nullptr);
            g_loadingHolder = std::thread::id();
            g_loadingFree.notify_all();
        }
        if (calledSdl) SDL_TLSCleanup();
    }
};
thread_local LoadingHold t_loadingHold;
// Valid scopes open on this thread: a scope inside another (an owner deleting a shader while its effect is being
// made) leaves the finish to the outermost one.
thread_local int t_openScopes = 0;

void SetAttributes(int attempt) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        attempt == 2 ? SDL_GL_CONTEXT_PROFILE_COMPATIBILITY : SDL_GL_CONTEXT_PROFILE_CORE);
    if (attempt == 0) SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The default framebuffer only receives the presented picture; depth lives in the device's own buffers.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Another window's renderer (a message box's) may have taken the drawing thread's context. Called with g_mutex held.
void MakeMainContextCurrent() {
    if (SDL_GL_GetCurrentContext() != g_contexts.main) SDL_GL_MakeCurrent(g_contexts.window, g_contexts.main);
}

}  // namespace

bool ContextOwner::Create(SDL_Window* window, int attempt, const char** error) {
    std::lock_guard lock(g_mutex);
    assert(!g_alive && "one set of contexts at a time");
    *error = nullptr;
    SetAttributes(attempt);
    SDL_GLContext main = SDL_GL_CreateContext(window);
    if (!main) {
        *error = SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window, main);
    SDL_Window* loadingWindow =
        SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR);
    SDL_GLContext loading = nullptr;
    if (loadingWindow) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        loading = SDL_GL_CreateContext(loadingWindow);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    }
    // Creating a context makes it current; the drawing thread keeps the main one.
    SDL_GL_MakeCurrent(window, main);
    if (!loading) {
        *error = SDL_GetError();
        if (loadingWindow) SDL_DestroyWindow(loadingWindow);
        SDL_GL_DeleteContext(main);
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    g_contexts = Contexts{window, loadingWindow, main, loading, std::this_thread::get_id()};
    g_alive = true;
    ++g_generation;
    created_ = true;
    return true;
}

ContextOwner::~ContextOwner() {
    if (!created_) return;
    std::lock_guard lock(g_mutex);
    SDL_GL_MakeCurrent(g_contexts.window, nullptr);
    SDL_GL_DeleteContext(g_contexts.loading);
    SDL_GL_DeleteContext(g_contexts.main);
    SDL_DestroyWindow(g_contexts.loadingWindow);
    g_contexts = Contexts{};
    g_alive = false;
    g_loadingHolder = std::thread::id();
    g_loadingFree.notify_all();
}

unsigned Generation() {
    std::lock_guard lock(g_mutex);
    return g_generation;
}

bool Current(unsigned generation) {
    std::lock_guard lock(g_mutex);
    return g_alive && generation == g_generation;
}

bool OnDrawingThread() {
    std::lock_guard lock(g_mutex);
    return g_alive && g_contexts.drawingThread == std::this_thread::get_id();
}

SDL_Window* MainWindow() {
    std::lock_guard lock(g_mutex);
    return g_contexts.window;
}

void RestoreMainContext() {
    std::lock_guard lock(g_mutex);
    if (!g_alive || g_contexts.drawingThread != std::this_thread::get_id()) return;
    MakeMainContextCurrent();
}

ThreadScope::ThreadScope() {
    std::unique_lock lock(g_mutex);
    if (!g_alive) return;
    if (g_contexts.drawingThread == std::this_thread::get_id()) {
        MakeMainContextCurrent();
        valid_ = true;
        return;
    }
    loading_ = true;
    if (g_loadingHolder != std::this_thread::get_id()) {
        g_loadingFree.wait(lock, [] { return !g_alive || g_loadingHolder == std::thread::id(); });
        if (!g_alive) return;
        t_loadingHold.calledSdl = true;
        if (SDL_GL_MakeCurrent(g_contexts.loadingWindow, g_contexts.loading) != 0) return;
        g_loadingHolder = std::this_thread::get_id();
        t_loadingHold.held = true;
    }
    valid_ = true;
    ++t_openScopes;
}

ThreadScope::~ThreadScope() {
    if (!valid_ || !loading_) return;
    // What the loading thread made must be complete before the drawing thread binds it.
    if (--t_openScopes == 0) glFinish();
}

}  // namespace plat::gl
