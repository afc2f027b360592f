// The scenario runner: runs the real game in this process, headless, on the manual clock (each frame moves
// the clock by the frame period, so no frame sleeps), with keys, cursor, window messages and message-box
// answers taken from a script through the platform's test seam. Start-up runs at the first command that
// needs the game (frames, until, dump, shot), so answers, keys and the test scene given before it apply to it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RandomInput.h"
#include "Script.h"
#include "platform/os/Window.h"

namespace scenario {

class ScenarioRunner {
public:
    ScenarioRunner();
    ~ScenarioRunner();

    // Runs the commands in order; 0 when the script ran to its end or the game quit, 1 (with the reason on
    // stderr) when a command failed.
    int Run(const std::vector<Command>& commands);

private:
    bool Execute(const Command& command);
    bool Start();
    // Runs passes of the main loop until one has run a frame; false when the run must stop.
    bool RunOneFrame();
    // `beforeFrame`, when given, sets each frame's input first.
    bool RunFrames(int count, const std::function<void()>& beforeFrame = {});
    bool RunUntil(const std::string& sceneClass, int limit, const std::function<void()>& beforeFrame = {});
    bool RunUntilLoaded(int limit);
    // Waits while the loading thread loads a world, with no frame run, so that a load lasts as many frames
    // however fast they run; false (with the reason) when it has not finished in kLoadingThreadLimit.
    bool AwaitLoadingThread();
    bool RunRandom(const Command& command);
    void StepRandomInput();
    bool StartSampling(int period, const std::string& key);
    bool Shot(const std::string& file);
    // The dump line; with `only`, of the frame, the scenes and that one section.
    std::string DumpLine(const std::string& only = "") const;
    std::string TopSceneName() const;
    std::string ChildSceneName() const;
    void PlaceCursor(plat::Point client);
    bool Seed(std::uint32_t seed);
    bool MoveCamera(const std::vector<float>& numbers);
    bool Explode(const std::vector<float>& numbers);
    // The player takes `points` of damage through its own bullet-hit path, as from a bullet of another.
    bool Damage(int points);
    // The live enemy at `index` takes `points` of damage and the enemy list's reaction to a hit.
    bool Hit(int index, int points);
    bool Emit(const std::string& kind, const std::vector<float>& numbers);
    bool Fail(const std::string& reason);

    // A world's load takes seconds; this much means the loading thread is stuck.
    static constexpr std::chrono::seconds kLoadingThreadLimit{600};

    bool started_ = false;
    bool quit_ = false;
    int frames_ = 0;
    std::string failure_;
    std::optional<plat::Point> pendingCursor_;
    // The main thread's random sequence starts here at start-up, never from the time, so a run repeats.
    std::uint32_t seed_ = 1;
    RandomInput randomInput_{seed_};
    bool randomInputOn_ = false;
    int samplePeriod_ = 0;
    std::string sampleKey_;
};

}  // namespace scenario
