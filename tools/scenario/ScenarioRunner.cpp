/*
 * Carries out parsed script commands against the real game through the platform's test seam. Run
 * passes each command to Execute, which starts the game on demand and then hands over to a
 * handler. Commands that advance the game all go through RunOneFrame, which drives the main loop,
 * counts frames, calls the observers and prints samples. The first failure is kept in failure_,
 * where handlers and the message-box callback both write it, and it ends the run. A quit sets
 * quit_ instead, which ends the run without an error.
 */
#include "ScenarioRunner.h"

#include <chrono>
#include <cstdio>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "ScenarioEffects.h"
#include "ScenarioRegistry.h"
#include "app/Application.h"
#include "app/CurrentScene.h"
#include "combat/enemies/EnemyManager.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/CharaBase.h"
#include "contentkit/ImageFiles.h"
#include "engine/camera/CameraManager.h"
#include "engine/core/ApplicationState.h"
#include "engine/graphics/GraphicsManager.h"
#include "platform/log/Log.h"
#include "platform/os/Random.h"
#include "platform/os/TestSeam.h"

namespace scenario {

namespace {

// Any word other than yes, no or ok gives Cancel.
plat::MessageBoxResult AnswerFromWord(const std::string& word) {
    if (word == "yes") return plat::MessageBoxResult::Yes;
    if (word == "no") return plat::MessageBoxResult::No;
    if (word == "ok") return plat::MessageBoxResult::Ok;
    return plat::MessageBoxResult::Cancel;
}

// Three of a command's numbers from `first` on, as a point.
plat::Vec3 PointAt(const std::vector<float>& numbers, std::size_t first) {
    // The caller guarantees at least first + 3 numbers; nothing is checked here.
    return {numbers[first], numbers[first + 1], numbers[first + 2]};
}

// The answer that keeps the game going, whatever the box asks.
plat::MessageBoxResult AnswerThatGoesOn(plat::MessageBoxButtons buttons) {
    switch (buttons) {
        case plat::MessageBoxButtons::Ok: return plat::MessageBoxResult::Ok;
        case plat::MessageBoxButtons::OkCancel: return plat::MessageBoxResult::Cancel;
        case plat::MessageBoxButtons::YesNo: return plat::MessageBoxResult::No;
    }
    return plat::MessageBoxResult::Cancel;
}

// A line of output, flushed at once so that a long run can be watched and a crash keeps what came before it.
void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Looks only at registered sections; the fixed keys that DumpLine writes itself, such as "frame",
// do not count.
bool SectionExists(const std::string& key) {
    for (const RegisteredSection& section : DumpSections()) {
        if (section.key == key) return true;
    }
    return false;
}

}  // namespace

// The seam is switched over here, before Start can initialise the application, so that start-up
// already runs on the manual clock and scripted input.
ScenarioRunner::ScenarioRunner() {
    namespace seam = plat::testseam;
    seam::UseManualClock(true);
    seam::UseScriptedKeys(true);
    seam::UseScriptedCursor(true);
    seam::UseScriptedMessages(true);
    seam::UseScriptedMessageBoxes(true);
    // The callback runs inside the game's own call and cannot end the script itself, so it leaves
    // the reason in failure_ for Start or RunOneFrame to find. While random input runs, an
    // unexpected box is no failure and gets an answer instead.
    seam::OnMessageBoxProblem([this](const plat::MessageBoxRequest& box, const std::string& problem) {
        if (randomInputOn_) return AnswerThatGoesOn(box.buttons);
        if (failure_.empty())
            failure_ = "message box \"" + box.text + "\" (caption \"" + box.caption + "\"): " + problem;
        return plat::MessageBoxResult::Failed;
    });
}

ScenarioRunner::~ScenarioRunner() {
    // Shutdown comes before the callback is removed, so a box shown while shutting down is still
    // handled. The removal is needed because the callback holds this runner's address.
    if (started_) Application::GetInstance().Shutdown();
    plat::testseam::OnMessageBoxProblem(nullptr);
}

// Keeps the first reason, since later ones are often its consequences. It returns false so that a
// handler can fail with a single return statement.
bool ScenarioRunner::Fail(const std::string& reason) {
    if (failure_.empty()) failure_ = reason;
    return false;
}

// State lasts between calls, so a script may arrive one command at a time. The quit test follows
// the command: once the game has quit, a further call still executes its first command, such as a
// dump, and then stops with 0.
int ScenarioRunner::Run(const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        if (!Execute(command)) {
            plat::LogError("scenario", "line %d: %s", command.line, failure_.c_str());
            return 1;
        }
        if (quit_) break;
    }
    std::fflush(stdout);
    return 0;
}

bool ScenarioRunner::Execute(const Command& command) {
    switch (command.kind) {
        case CommandKind::Scene: {
            // The first scene is chosen during start-up, so a later override would come too late.
            if (started_) return Fail("scene must come before the game starts (before frames, until, dump, shot)");
            SceneFactory factory = FindTestScene(command.text);
            if (!factory) return Fail("no test scene named \"" + command.text + "\"");
            OverrideFirstScene(factory);
            return true;
        }
        // Answers, keys, the mouse, the wheel and close do not start the game; they only set up
        // input for the next command that does.
        case CommandKind::Answer: plat::testseam::QueueMessageBoxAnswer(AnswerFromWord(command.text)); return true;
        case CommandKind::Key: plat::testseam::SetKeyDown(command.first, command.second != 0); return true;
        case CommandKind::Mouse: PlaceCursor({command.first, command.second}); return true;
        case CommandKind::Wheel:
            plat::testseam::PostMessage({plat::MessageKind::MouseWheel, 0, 0, 0, command.first});
            return true;
        case CommandKind::Close: plat::testseam::PostMessage({plat::MessageKind::Close}); return true;
        case CommandKind::Frames: return Start() && RunFrames(command.first);
        case CommandKind::Until: return Start() && RunUntil(command.text, command.first);
        case CommandKind::Loaded: return Start() && RunUntilLoaded(command.first);
        case CommandKind::Dump:
            if (!Start()) return false;
            PrintLine(DumpLine());
            return true;
        case CommandKind::Shot: return Start() && Shot(command.text);
        case CommandKind::Seed: return Seed(command.seed);
        case CommandKind::Camera: return Start() && MoveCamera(command.numbers);
        case CommandKind::Explode: return Start() && Explode(command.numbers);
        case CommandKind::Effect: return Start() && Emit(command.text, command.numbers);
        case CommandKind::Damage: return Start() && Damage(command.first);
        case CommandKind::Hit: return Start() && Hit(command.first, command.second);
        case CommandKind::Random: return Start() && RunRandom(command);
        case CommandKind::Sample: return StartSampling(command.first, command.text);
    }
    return Fail("unknown command");
}

// Safe to call before every command, as only the first call initialises. On a failed Initialize
// started_ goes back to false, so the destructor does not shut down an application that never came
// up. If start-up succeeded but a message box failed, started_ stays true and Shutdown still runs.
bool ScenarioRunner::Start() {
    if (started_) return true;
    started_ = true;
    if (!Application::GetInstance().Initialize()) {
        started_ = false;
        return Fail(failure_.empty() ? "start-up failed" : failure_);
    }
    if (!failure_.empty()) return false;
    // Seeding after Initialize makes the first frame's sequence independent of how many numbers
    // start-up drew.
    plat::SeedRandom(seed_);
    if (pendingCursor_) PlaceCursor(*pendingCursor_);
    pendingCursor_.reset();
    // The game may ask to quit during start-up. That is still a successful start, and RunFrames
    // then runs no frame.
    quit_ = ApplicationState::GetInstance().GetQuitFlag() != 0;
    return true;
}

// Script points are relative to the window's client area and need the window to become screen
// positions. Until there is one the point waits for Start, and a later point replaces an earlier
// one.
void ScenarioRunner::PlaceCursor(plat::Point client) {
    const plat::Window* window = Application::GetInstance().GetWindow();
    if (!window) {
        pendingCursor_ = client;
        return;
    }
    plat::testseam::SetCursorPosition(window->ClientToScreen(client));
}

// Both the game's sequence and the random input restart from the seed. Before start-up the game's
// part is only stored, and Start applies it.
bool ScenarioRunner::Seed(std::uint32_t seed) {
    seed_ = seed;
    randomInput_.Reseed(seed);
    if (started_) plat::SeedRandom(seed_);
    return true;
}

bool ScenarioRunner::MoveCamera(const std::vector<float>& numbers) {
    GetCurrentScene();  // the scene makes its camera when it is made
    Camera* camera = CameraManager::GetInstance().GetCamera();
    if (!camera) return Fail("camera: the scene has no camera");
    // Numbers 0 to 2 are the eye and 3 to 5 the point looked at, so the command must carry six.
    camera->SetEye(PointAt(numbers, 0));
    camera->SetLookAt(PointAt(numbers, 3));
    return true;
}

bool ScenarioRunner::Explode(const std::vector<float>& numbers) {
    GetCurrentScene();  // the scene fills the resource cache the explosion takes its textures from
    StartScenarioExplosion(PointAt(numbers, 0));
    return true;
}

bool ScenarioRunner::Emit(const std::string& kind, const std::vector<float>& numbers) {
    GetCurrentScene();
    if (!EmitScenarioEffect(kind, PointAt(numbers, 0)))
        return Fail("effect: no particle effect named \"" + kind + "\"");
    return true;
}

// With 10 points and a defence of 3 the power is 13, so the hit takes 10. The loading test comes
// first because the loading thread fills the world without a lock, and even looking up the player
// could race with it.
bool ScenarioRunner::Damage(int points) {
    if (WorldLoadingProbe() && WorldLoadingProbe()()) return Fail("damage: a world is loading");
    PlayerManager& players = PlayerManager::GetInstance();
    const Player* player = players.GetPlayer();
    if (!player) return Fail("damage: there is no player");
    // A bullet's damage is its power less the player's defence.
    const float power = static_cast<float>(points) + player->GetDefence();
    players.OnBulletHit(plat::Vec3{0.0f, 0.0f, 1.0f}, player->GetPosition(), "scenario", power);
    return true;
}

bool ScenarioRunner::Hit(int index, int points) {
    if (WorldLoadingProbe() && WorldLoadingProbe()()) return Fail("hit: a world is loading");
    EnemyManager& enemies = EnemyManager::GetInstance();
    const LiveEnemyList& live = enemies.GetLiveList();
    // A negative index turns into a huge unsigned value and is refused by the same comparison.
    // Index 0 is the first live enemy, and an empty list refuses every index.
    if (static_cast<std::size_t>(index) >= live.size())
        return Fail("hit: there is no live enemy " + std::to_string(index));
    CharaBase& enemy = **std::next(live.begin(), index);
    // Bullets pass through wrecks.
    if (enemy.GetDestructionState() != 0) return Fail("hit: enemy " + std::to_string(index) + " is a wreck");
    // The hit points are lowered before OnHit, so the reaction already sees the new value.
    enemy.SetHitPoints(enemy.GetHitPoints() - points);
    enemies.OnHit(enemy);
    return true;
}

// A pass may return without having run a frame, so passes repeat until one has. A quit also
// returns true; callers that loop must look at quit_ themselves.
bool ScenarioRunner::RunOneFrame() {
    bool ranFrame = false;
    while (!ranFrame) {
        ranFrame = Application::GetInstance().RunPass();
        if (!failure_.empty()) return false;
        if (ApplicationState::GetInstance().GetQuitFlag() != 0) {
            quit_ = true;
            break;
        }
    }
    // A quit raised in a pass that did run a frame still counts that frame. Observers go before
    // the sample, so the printed line includes what they gathered from this frame.
    if (ranFrame) {
        ++frames_;
        for (const FrameObserver& observe : FrameObservers()) observe();
        // The period is measured on the total frame count, not from the sample command: a period
        // of 10 set at frame 7 first prints at frame 10.
        if (samplePeriod_ > 0 && frames_ % samplePeriod_ == 0) PrintLine(DumpLine(sampleKey_));
    }
    return true;
}

// A quit ends the loop early and is not a failure, unlike in RunUntil.
bool ScenarioRunner::RunFrames(int count, const std::function<void()>& beforeFrame) {
    for (int i = 0; i < count && !quit_; ++i) {
        if (beforeFrame) beforeFrame();
        if (!RunOneFrame()) return false;
    }
    return true;
}

void ScenarioRunner::StepRandomInput() {
    const plat::Window* window = Application::GetInstance().GetWindow();
    if (!window) return;
    PlaceCursor(randomInput_.Step(window->GetClientSize()));
}

// A non-zero second means the command brings its own seed; otherwise the random input goes on from
// where it was. The flag and the held keys are cleared after a failed run too, so later commands
// start with neither.
bool ScenarioRunner::RunRandom(const Command& command) {
    if (command.second != 0) randomInput_.Reseed(command.seed);
    randomInputOn_ = true;
    const auto step = [this] { StepRandomInput(); };
    const bool ran =
        command.text.empty() ? RunFrames(command.first, step) : RunUntil(command.text, command.first, step);
    randomInputOn_ = false;
    randomInput_.ReleaseKeys();
    return ran;
}

// A period of 0 turns sampling off, and the key is then not checked. The game need not have
// started.
bool ScenarioRunner::StartSampling(int period, const std::string& key) {
    if (period > 0 && !SectionExists(key)) return Fail("sample: no dump section named \"" + key + "\"");
    samplePeriod_ = period;
    sampleKey_ = key;
    return true;
}

// The scene is tested before each frame and once more after the last. A limit of 3 runs at most
// three frames and makes four tests, and a limit of 0 only tests the present scene. The name is
// compared before quit_, so reaching the scene in the frame that quits still succeeds.
bool ScenarioRunner::RunUntil(const std::string& sceneClass, int limit, const std::function<void()>& beforeFrame) {
    for (int i = 0;; ++i) {
        if (TopSceneName() == sceneClass || ChildSceneName() == sceneClass) return true;
        if (quit_) return Fail("the game quit before the scene was " + sceneClass);
        if (i == limit) {
            return Fail("the scene is still " + TopSceneName() + " / " + ChildSceneName() + ", not " + sceneClass +
                        ", after " + std::to_string(limit) + " frames");
        }
        // Without this wait, the number of frames spent in a loading scene would depend on the
        // speed of the machine.
        if (!AwaitLoadingThread()) return false;
        if (beforeFrame) beforeFrame();
        if (!RunOneFrame()) return false;
    }
}

// The thread finishing is not the end of the load: the world counts as loaded only once
// WorldLoadingProbe says so, which can take further frames. With no probe installed it succeeds at
// once.
bool ScenarioRunner::RunUntilLoaded(int limit) {
    for (int i = 0;; ++i) {
        if (!AwaitLoadingThread()) return false;
        if (!WorldLoadingProbe() || !WorldLoadingProbe()()) return true;
        if (quit_) return Fail("the game quit while a world was loading");
        if (i == limit) return Fail("a world is still loading after " + std::to_string(limit) + " frames");
        if (!RunOneFrame()) return false;
    }
}

bool ScenarioRunner::AwaitLoadingThread() {
    const std::function<bool()>& atWork = LoadingThreadProbe();
    if (!atWork) return true;
    // This limit needs real time, because the manual clock stands still while no frame runs.
    const auto deadline = std::chrono::steady_clock::now() + kLoadingThreadLimit;
    while (atWork()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return Fail("a world is still loading after " + std::to_string(kLoadingThreadLimit.count()) + " s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ScenarioRunner::Shot(const std::string& file) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) return Fail("shot " + file + ": the game has no graphics device");
    // The back buffer keeps the presented picture until the next frame clears it.
    const std::vector<std::uint8_t> rgba = device->ReadBackBufferRgba();
    const int width = static_cast<int>(device->BackBufferWidth()),
              height = static_cast<int>(device->BackBufferHeight());
    if (rgba.empty()) return Fail("shot " + file + ": cannot write the picture");
    // A write or encoding error becomes an ordinary script failure with its line number, instead
    // of an exception leaving Run.
    try {
        contentkit::WriteFileBytes(file, contentkit::EncodePng(rgba, width, height));
    } catch (const std::runtime_error&) {
        return Fail("shot " + file + ": cannot write the picture");
    }
    return true;
}

std::string ScenarioRunner::TopSceneName() const { return SceneClassName(*GetCurrentScene()); }

std::string ScenarioRunner::ChildSceneName() const { return SceneClassName(CurrentChildScene()); }

// The fixed keys come first and are written even when only one section is wanted; sections follow
// in registration order.
std::string ScenarioRunner::DumpLine(const std::string& only) const {
    const ApplicationState& state = ApplicationState::GetInstance();
    JsonWriter json;
    json.BeginObject();
    json.Key("frame").Value(frames_);
    const std::string top = TopSceneName(), child = ChildSceneName();
    json.Key("scene");
    top.empty() ? json.Null() : json.Value(top);
    json.Key("child");
    child.empty() ? json.Null() : json.Value(child);
    json.Key("quit").Value(static_cast<int>(state.GetQuitFlag()));
    json.Key("framePeriod").Value(state.GetFramePeriod());
    // Asked once, so that all sections of a line are treated alike.
    const bool loading = WorldLoadingProbe() && WorldLoadingProbe()();
    for (const RegisteredSection& section : DumpSections()) {
        if (!only.empty() && section.key != only) continue;
        json.Key(section.key);
        // The key stays in the line with null, so a reader finds the same keys during a load.
        if (loading && section.duringLoad == DuringLoad::Null) {
            json.Null();
        } else {
            section.write(json);
        }
    }
    json.EndObject();
    return json.Text();
}

}  // namespace scenario
