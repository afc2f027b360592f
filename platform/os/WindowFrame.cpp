// Motif window-manager hints over Xlib. SDL writes the same property when it creates a window, so these are
// set once the box is shown. SDL loads Xlib itself at run time; its functions are looked up the same way here,
// so the game does not link against it.
#include "platform/os/WindowFrame.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace plat {

namespace {

// The _MOTIF_WM_HINTS property: five longs, of which the first says which of the next two are given.
constexpr unsigned long kHintsFunctions = 1ul << 0;
constexpr unsigned long kHintsDecorations = 1ul << 1;
constexpr unsigned long kFunctionMove = 1ul << 2;
constexpr unsigned long kFunctionClose = 1ul << 5;
constexpr unsigned long kDecorationAll = 1ul << 0;

using InternAtomFunction = Atom (*)(Display*, const char*, Bool);
using ChangePropertyFunction = int (*)(Display*, ::Window, Atom, Atom, int, int, const unsigned char*, int);
using FlushFunction = int (*)(Display*);

}  // namespace

void SetMessageBoxFrame(SDL_Window* box, bool closable) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(box, &info) || info.subsystem != SDL_SYSWM_X11) return;
    static void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xlib) return;
    const auto internAtom = reinterpret_cast<InternAtomFunction>(dlsym(xlib, "XInternAtom"));
    const auto changeProperty = reinterpret_cast<ChangePropertyFunction>(dlsym(xlib, "XChangeProperty"));
    const auto flush = reinterpret_cast<FlushFunction>(dlsym(xlib, "XFlush"));
    if (!internAtom || !changeProperty || !flush) return;
    const Atom hintsAtom = internAtom(info.info.x11.display, "_MOTIF_WM_HINTS", False);
    const unsigned long offered = kFunctionMove | (closable ? kFunctionClose : 0);
    const unsigned long hints[5] = {kHintsFunctions | kHintsDecorations, offered, kDecorationAll, 0, 0};
    changeProperty(info.info.x11.display, info.info.x11.window, hintsAtom, hintsAtom, 32, PropModeReplace,
                   reinterpret_cast<const unsigned char*>(hints), 5);
    flush(info.info.x11.display);
}

}  // namespace plat
