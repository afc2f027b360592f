// vordane-scenario SCRIPT: runs the game headless from a script (see Script.h for the commands) with the
// working directory holding data/. Exit code 0 when the script ran to its end or the game quit, 1 when a
// command failed, 2 when the script cannot be read or parsed.
// vordane-scenario -: the same with the commands read from standard input as they come, one line at a time,
// so that a program can steer the game from what each `dump` shows (the first line that is not a command
// stops the run with 2).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ScenarioRunner.h"
#include "Script.h"
#include "platform/log/Log.h"

namespace {

// Headless whatever the environment: no display, no sound card.
void RunHeadless() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
}

int RunScript(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        plat::LogError("scenario", "cannot read %s", path);
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    const scenario::ParsedScript script = scenario::ParseScript(text.str());
    if (!script.error.empty()) {
        plat::LogError("scenario", "%s: %s", path, script.error.c_str());
        return 2;
    }
    RunHeadless();
    scenario::ScenarioRunner runner;
    return runner.Run(script.commands);
}

int RunFromInput() {
    RunHeadless();
    scenario::ScenarioRunner runner;
    std::string line;
    for (int number = 1; std::getline(std::cin, line); ++number) {
        scenario::ParsedScript script = scenario::ParseScript(line);
        if (!script.error.empty()) {
            plat::LogError("scenario", "input line %d: %s", number, script.error.c_str());
            return 2;
        }
        // A failure names the line of the input, not the line of the one-line script.
        for (scenario::Command& command : script.commands) command.line = number;
        const int result = runner.Run(script.commands);
        if (result != 0) return result;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vordane-scenario SCRIPT|-\n");
        return 2;
    }
    return std::string(argv[1]) == "-" ? RunFromInput() : RunScript(argv[1]);
}
