// Built into every executable of the sanitized builds, AddressSanitizer's and ThreadSanitizer's (see the top
// CMakeLists.txt), and only there. ThreadSanitizer's suppressions (tests/sanitize/tsan.supp) name system
// libraries the same way, and a race's earlier access may lie in a driver that was unloaded since.
//
// LeakSanitizer reports at exit, and the leaks of system libraries are suppressed by the name of the library
// they happened in (tests/sanitize/lsan.supp). But Mesa unloads its GL driver (swrast_dri.so and what it pulls
// in) when the last GL context goes, and SDL unloads what it opened itself (D-Bus, the GL libraries) when video
// stops, long before exit. Their memory then shows under "<unknown module>": no suppression can name it, and
// what those libraries still held through their own globals is reported as leaked as well.
//
// So here dlclose leaves every library mapped until the process ends. This one definition covers every
// library, whatever driver the machine picks (software or hardware, named differently in each Mesa version),
// without a list of names to keep up and without LD_PRELOAD: the executable's own symbol comes first for every
// library that calls dlclose. Nothing in the game relies on a library being unloaded before exit.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept { return 0; }
