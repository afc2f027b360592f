// vordane-scenario SCRIPT: runs the game headless from a script (see Script.h for the commands) with the
// working directory holding data/. Exit code 0 when the script ran to its end or the game quit, 1 when a
// command failed, 2 when the script cannot be read or parsed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ScenarioRunner.h"
#include "Script.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vordane-scenario SCRIPT\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        plat::LogError("scenario", "cannot read %s", argv[1]);
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    const scenario::ParsedScript script = scenario::ParseScript(text.str());
    if (!script.error.empty()) {
        plat::LogError("scenario", "%s: %s", argv[1], script.error.c_str());
        return 2;
    }
    // Headless whatever the environment: no display, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    scenario::ScenarioRunner runner;
    return runner.Run(script.commands);
}
