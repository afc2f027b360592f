// vordane-framebench: every scene the player sees, run by the real game's main loop on a hidden 1280x720 window
// with frames back to back, each finished on the GPU before the clock stops, beside the empty frame (clears, the
// blur and final passes, present) in the same run: the title, the stage select, the loading screen (over a
// stage's world loading on the loading thread), the mission start, play at each stage's heaviest moment (stage
// 1's last and biggest wave, its tank; stage 2's boss fight; stage 3's towers firing with every gas tank
// burning; the player standing with the gun firing throughout, kept alive), the pause screen, mission complete
// and mission failed; and as a stress beyond what a stage holds at once, stage 1 with ten enemies around the
// player. The world update of each fight is timed apart from the drawing. Then the load of each world (title and
// three stages) on its own on the main thread and behind the drawn loading screen (frames paced as in play),
// and the peak memory of the whole run. Prints one table with the aims: every scene at most 2x the empty frame,
// every world update under 5 % of the 16 ms frame, every load under 1.5 s, peak memory under 300 MB.
// A benchmark, not a test: run it from the build directory (it reads data/), e.g.
// LP_NUM_THREADS=4 taskset -c 6-9 ./vordane-framebench (--scenes_only leaves out the loads, e.g. for profiling
// one scene picked with --benchmark_filter).
//
// Beside each scene's time it prints what the rasteriser did in one frame drawn after the timed ones (GL's
// pipeline-statistics queries): the triangles the frame submitted and those that left clipping, and the main
// pass's fragments per pixel, rasterised (shaded) and passing the depth test. --ab alternates the game's drawing
// path and the old one (every mesh whole, the ground and sky first, every shading term; DrawPath off) frame by
// frame within each scene and prints the ratio of their times, measured under the same load.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "benchkit/GameDriver.h"
#include "combat/enemies/EnemyManager.h"
#include "combat/enemies/EnemyTank.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/CharaBase.h"
#include "engine/graphics/DrawPath.h"
#include "engine/graphics/GraphicsManager.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"
#include "map/MapStage02.h"
#include "map/MapStage03.h"
#include "platform/log/Log.h"
#include "platform/os/KeyState.h"
#include "platform/os/MemoryUse.h"
#include "platform/os/TestSeam.h"
#include "scene/GameParent.h"
#include "scene/GameReady.h"
#include "scene/GameWorld.h"
#include "scene/MissionComplete.h"
#include "scene/MissionFailed.h"
#include "scene/MissionStart.h"
#include "scene/Pause.h"
#include "scene/Play.h"
#include "scene/StageSelect.h"
#include "scene/TitleParent.h"
#include "scene/TitleWorld.h"
#include "scenes/ArenaView.h"

namespace {

using benchkit::GameDriver;

constexpr double kFrameMs = 16.0;
constexpr double kAimedRatio = 2.0;
constexpr double kAimedUpdateShare = 5.0;  // % of the frame
constexpr double kAimedLoadSeconds = 1.5;
constexpr double kAimedPeakMegabytes = 300.0;
// Frames timed per scene.
constexpr int kTimedFrames = 60;
// Frames of a fight before the clock starts: the enemies have closed in and fire, the air is full of bullets,
// casings and smoke.
constexpr int kFightWarmUpFrames = 100;
// The title fades in from black over its first 100 frames.
constexpr int kTitleFadeFrames = 100;
// The intro's strip has slid in and its band and banner show from about here on; with the timed frames it ends
// before the hand-over to play on its 220th update.
constexpr int kIntroWarmUpFrames = 100;

GameDriver& Game() {
    static GameDriver game(benchkit::Pacing::BackToBack);
    return game;
}

class EmptyScene : public Child {
public:
    SceneBase* Update(Child**) override { return this; }
    void Draw() override {}
    void Finalize() override {}
};

template <class Scene>
bool MissionShows() {
    const auto* mission = dynamic_cast<const GameParent*>(GameDriver::Current());
    return mission && dynamic_cast<const Scene*>(mission->GetChild()) != nullptr;
}

template <class Scene>
bool TitleSideShows() {
    const TitleParent* title = benchkit::TitleSide();
    return title && dynamic_cast<const Scene*>(title->GetChild()) != nullptr;
}

bool g_alternate = false;  // --ab: the old and the new drawing path frame by frame
std::string g_scene;       // the scene being timed
// The two paths' time per scene in the A/B mode, in milliseconds summed over their frames.
struct PathTimes {
    double oldMs = 0.0, newMs = 0.0;
    int oldFrames = 0, newFrames = 0;
};
std::map<std::string, PathTimes> g_pathTimes;

// What one frame of a scene made the rasteriser do, per path.
struct SceneCounts {
    plat::PipelineCounts frame;     // the whole frame: shadow pass, main pass, quads, sprites, post passes
    plat::PipelineCounts mainPass;  // the world's main pass alone
};
std::map<std::string, SceneCounts> g_newCounts, g_oldCounts;

void RunFrameOn(bool newPath) {
    DrawPath::Current().SetAll(newPath);
    Game().RunFrames(1);
}

// One frame counted whole, then one with its main pass counted (the two cannot be counted at once).
SceneCounts CountFrames(bool newPath, const std::function<void()>& beforeFrame) {
    SceneCounts counts;
    plat::PipelineCounter frame;
    if (beforeFrame) beforeFrame();
    frame.Begin();
    RunFrameOn(newPath);
    counts.frame = frame.End();
    if (beforeFrame) beforeFrame();
    MainPassCounter::GetInstance().Arm();
    RunFrameOn(newPath);
    counts.mainPass = MainPassCounter::GetInstance().Take().value_or(plat::PipelineCounts{});
    return counts;
}

// Each timed iteration is one frame of the main loop; `beforeFrame`, when given, runs before each. In the A/B
// mode the frames alternate between the two paths, each timed on its own. The counted frames follow, untimed.
void TimeFrames(benchmark::State& state, const std::function<void()>& beforeFrame = {}) {
    bool newPath = true;
    PathTimes& times = g_pathTimes[g_scene];
    for (auto _ : state) {
        if (beforeFrame) beforeFrame();
        if (!g_alternate) {
            Game().RunFrames(1);
            continue;
        }
        newPath = !newPath;
        const benchkit::Clock::time_point start = benchkit::Clock::now();
        RunFrameOn(newPath);
        const double ms = benchkit::SecondsSince(start) * 1000.0;
        (newPath ? times.newMs : times.oldMs) += ms;
        ++(newPath ? times.newFrames : times.oldFrames);
    }
    // The timed loop has ended: these frames are not timed.
    g_newCounts[g_scene] = CountFrames(true, beforeFrame);
    if (g_alternate) g_oldCounts[g_scene] = CountFrames(false, beforeFrame);
    DrawPath::Current().SetAll(true);
}

void EmptyFrame(benchmark::State& state) {
    GameDriver::MakeCurrent(new EmptyScene);
    TimeFrames(state);
}

// A new top-level scene once the old one and its world have gone: the game only ever switches sides, so a new
// scene of the side it is on would release the world the old scene still holds.
void MakeFresh(Child* (*make)()) {
    GameDriver::MakeCurrent(new EmptyScene);
    GameDriver::MakeCurrent(make());
}

void EnterTitle() {
    MakeFresh([]() -> Child* { return new TitleParent; });
    Game().RunUntil(benchkit::OnTitle);
}

void TitleFrame(benchmark::State& state) {
    EnterTitle();
    Game().RunFrames(kTitleFadeFrames);
    TimeFrames(state);
}

void StageSelectFrame(benchmark::State& state) {
    EnterTitle();
    Game().ClickAt({400, 490});  // the title's one button
    Game().RunUntil(TitleSideShows<StageSelect>);
    TimeFrames(state);
}

void StartMission(const std::string& stage) {
    GameInfo::GetInstance().stageKey = stage;
    MakeFresh([]() -> Child* { return new GameParent; });
}

// The loading screen over stage 1's world loading behind it; when a load has ended, the next one starts with the
// clock stopped.
void LoadingFrame(benchmark::State& state) {
    StartMission("stage01");
    for (auto _ : state) {
        Game().RunFrames(1);
        if (!MissionShows<GameReady>()) {
            state.PauseTiming();
            StartMission("stage01");
            state.ResumeTiming();
        }
    }
}

void MissionStartFrame(benchmark::State& state) {
    StartMission("stage01");
    Game().RunUntil(MissionShows<MissionStart>);
    Game().RunFrames(kIntroWarmUpFrames);
    TimeFrames(state);
}

void EnterPlay(const std::string& stage) {
    StartMission(stage);
    Game().RunUntil(MissionShows<Play>);
}

// The player takes the fire without dying and keeps its gun firing without ever locking out.
void KeepFighting() {
    Player* player = PlayerManager::GetInstance().GetPlayer();
    if (!player) return;
    player->SetHitPoints(PlayerManager::kHitPoints);
    player->SetGunHeat(0.0f);
}

// Destroys every live enemy that is not a wreck and satisfies `spare` not, as a player's bullets would.
void DestroyEnemies(const std::function<bool(const CharaBase&)>& spare) {
    EnemyManager& enemies = EnemyManager::GetInstance();
    for (CharaBase* enemy : enemies.GetLiveList()) {
        if (enemy->GetDestructionState() != 0 || spare(*enemy)) continue;
        enemy->SetHitPoints(0);
        enemies.OnHit(*enemy);
    }
}

template <class Stage>
const Stage* CurrentStage() {
    return dynamic_cast<const Stage*>(MapHolder::GetInstance().GetMap());
}

// Stage 1 hands out its enemies one at a time: the jeeps fall as they come, until the tank of its last row
// attacks.
void ReachStage1Tank() {
    const auto isTank = [](const CharaBase& enemy) { return dynamic_cast<const EnemyTank*>(&enemy) != nullptr; };
    Game().RunUntil([&] {
        DestroyEnemies(isTank);
        KeepFighting();
        const LiveEnemyList& live = EnemyManager::GetInstance().GetLiveList();
        return !live.empty() && isTank(*live.back());
    });
}

// Stage 2's waves fall as they come; the boss's warning and camera sequence run to the fight.
void ReachStage2Boss() {
    Game().RunUntil([] {
        const MapStage02* stage = CurrentStage<MapStage02>();
        if (!stage) return true;
        if (stage->GetStepIndex() == 0) DestroyEnemies([](const CharaBase&) { return false; });
        KeepFighting();
        return stage->GetStepIndex() == 3;
    });
}

// Stage 3 with the player at the towers' trigger point (the script wakes them in the next frame and they fire at
// the player) and every gas tank burning from a bullet hole.
void ReachStage3Towers() {
    if (Player* player = PlayerManager::GetInstance().GetPlayer()) {
        player->SetPosition({MapStage03::kTriggerX, 0.0f, MapStage03::kTriggerZ});
        player->PutOnGround();
    }
    if (const MapStage03* stage = CurrentStage<MapStage03>()) {
        for (const std::shared_ptr<MapObjectBase>& tank : stage->GetGasTanks()) {
            const plat::Vec3 point = tank->position;
            tank->OnHit("player", 25.0f, &point, &point, 0);
        }
    }
}

struct Fight {
    const char* stage;
    void (*reach)();
};
const Fight kStage1Wave{"stage01", ReachStage1Tank};
const Fight kStage2Boss{"stage02", ReachStage2Boss};
const Fight kStage3Towers{"stage03", ReachStage3Towers};

const Fight* g_fight = nullptr;  // the fight in play, until LeaveFight

// The fight in play with the fire button held, warmed up; the same fight goes on for the next benchmark.
void EnterFight(const Fight& fight) {
    if (g_fight == &fight && MissionShows<Play>()) return;
    EnterPlay(fight.stage);
    fight.reach();
    plat::testseam::SetKeyDown(plat::key::kLeftButton, true);
    for (int i = 0; i < kFightWarmUpFrames; ++i) {
        KeepFighting();
        Game().RunFrames(1);
    }
    g_fight = &fight;
}

void LeaveFight() {
    plat::testseam::SetKeyDown(plat::key::kLeftButton, false);
    g_fight = nullptr;
}

void FightFrame(benchmark::State& state, const Fight& fight) {
    EnterFight(fight);
    TimeFrames(state, KeepFighting);
}

void FightUpdate(benchmark::State& state, const Fight& fight) {
    EnterFight(fight);
    for (auto _ : state) {
        KeepFighting();
        GameWorld::GetInstance().Update();
    }
    LeaveFight();
}

void PressKey(int key) {
    plat::testseam::SetKeyDown(key, true);
    Game().RunFrames(1);
    plat::testseam::SetKeyDown(key, false);
}

void PauseFrame(benchmark::State& state) {
    EnterPlay("stage01");
    PressKey(plat::key::kEscape);
    if (!MissionShows<Pause>()) state.SkipWithError("no pause screen");
    TimeFrames(state);
}

void MissionCompleteFrame(benchmark::State& state) {
    EnterPlay("stage01");
    GameInfo::GetInstance().missionComplete = 1;
    Game().RunUntil(MissionShows<MissionComplete>);
    TimeFrames(state);
}

void MissionFailedFrame(benchmark::State& state) {
    EnterPlay("stage01");
    GameInfo::GetInstance().missionFailed = 1;
    Game().RunUntil(MissionShows<MissionFailed>);
    TimeFrames(state);
}

// Stage 1 with the heaviest mix of enemies a stage's file holds, all at once around the player: six jeeps and
// three tanks attacking it, and a plane on its take-off run.
const std::vector<std::string> kHeaviestMix{"jeep", "jeep", "jeep", "jeep", "jeep",
                                            "jeep", "tank", "tank", "tank", "plane"};

class ArenaScene : public Child {
public:
    SceneBase* Update(Child**) override {
        KeepFighting();
        scenario::UpdateArenaView();
        return this;
    }
    void Draw() override { scenario::DrawArenaView(); }
    void Finalize() override {}
    ~ArenaScene() override { scenario::ReleaseArenaView(); }
};

bool EnterArena() {
    static bool entered = false;
    if (entered && dynamic_cast<ArenaScene*>(GameDriver::Current())) return true;
    GameDriver::MakeCurrent(new EmptyScene);  // the mission's world goes first
    if (!scenario::LoadArenaView("stage01", kHeaviestMix)) return false;
    GameDriver::MakeCurrent(new ArenaScene);
    Game().RunFrames(kFightWarmUpFrames);
    entered = true;
    return true;
}

void ArenaFrame(benchmark::State& state) {
    if (!EnterArena()) return state.SkipWithError("no arena");
    TimeFrames(state);
}

void ArenaUpdate(benchmark::State& state) {
    if (!EnterArena()) return state.SkipWithError("no arena");
    for (auto _ : state) GameDriver::Current()->Update(nullptr);
}

// In the A/B mode each path has the scene's timed frames.
int TimedIterations() { return g_alternate ? 2 * kTimedFrames : kTimedFrames; }

void Register(const char* name, void (*run)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name,
                                 [name, run](benchmark::State& state) {
                                     g_scene = name;
                                     run(state);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(TimedIterations());
}

void Register(const char* name, void (*run)(benchmark::State&, const Fight&), const Fight& fight) {
    benchmark::RegisterBenchmark(name,
                                 [name, run, &fight](benchmark::State& state) {
                                     g_scene = name;
                                     run(state, fight);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(TimedIterations());
}

void RegisterAll() {
    Register("EmptyFrame", EmptyFrame);
    Register("Title", TitleFrame);
    Register("StageSelect", StageSelectFrame);
    Register("Loading", LoadingFrame);
    Register("MissionStart", MissionStartFrame);
    Register("Stage1Wave", FightFrame, kStage1Wave);
    Register("Stage1WaveUpdate", FightUpdate, kStage1Wave);
    Register("Stage2Boss", FightFrame, kStage2Boss);
    Register("Stage2BossUpdate", FightUpdate, kStage2Boss);
    Register("Stage3Towers", FightFrame, kStage3Towers);
    Register("Stage3TowersUpdate", FightUpdate, kStage3Towers);
    Register("Pause", PauseFrame);
    Register("MissionComplete", MissionCompleteFrame);
    Register("MissionFailed", MissionFailedFrame);
    Register("Arena", ArenaFrame);
    Register("ArenaUpdate", ArenaUpdate);
}

// Keeps each run's time per iteration, in milliseconds.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred) milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

struct Row {
    const char* label;
    const char* frame;
    const char* update;  // null when the scene's world update is not timed apart
};

const Row kRows[] = {
    {"title", "Title", nullptr},
    {"stage select", "StageSelect", nullptr},
    {"loading screen", "Loading", nullptr},
    {"mission start", "MissionStart", nullptr},
    {"stage 1, last wave (tank)", "Stage1Wave", "Stage1WaveUpdate"},
    {"stage 2, boss fight", "Stage2Boss", "Stage2BossUpdate"},
    {"stage 3, towers and gas tanks", "Stage3Towers", "Stage3TowersUpdate"},
    {"pause", "Pause", nullptr},
    {"mission complete", "MissionComplete", nullptr},
    {"mission failed", "MissionFailed", nullptr},
    {"stress: ten enemies", "Arena", "ArenaUpdate"},
};

const char* MetOrMissed(bool met) { return met ? "met" : "MISSED"; }

double PerPixel(std::uint64_t count) {
    const plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    const double pixels = device ? static_cast<double>(device->BackBufferWidth() * device->BackBufferHeight()) : 0.0;
    return pixels > 0.0 ? static_cast<double>(count) / pixels : 0.0;
}

double Ratio(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }

void PrintCountsOf(const char* label, const SceneCounts& c) {
    std::printf("%-30s %12llu %12llu %9.2f %10.2f %10.2f\n", label,
                static_cast<unsigned long long>(c.frame.trianglesSubmitted),
                static_cast<unsigned long long>(c.frame.trianglesClipped),
                Ratio(static_cast<double>(c.frame.trianglesSubmitted), static_cast<double>(c.frame.trianglesClipped)),
                PerPixel(c.mainPass.fragmentsShaded), PerPixel(c.mainPass.fragmentsPassed));
}

// Per scene, one frame after the timed ones: triangles of the whole frame, fragments per pixel of its main pass
// (none for the scenes without a world). Aims: submitted at most 2x clipped, main-pass fragments at most 1.3
// rasterised and 1.1 passing depth per pixel.
void PrintCounts() {
    if (g_newCounts.empty()) return;
    if (!plat::PipelineCounter::Supported()) {
        std::printf("\nno pipeline-statistics queries on this GL: no counts\n");
        return;
    }
    std::printf("\n%-30s %12s %12s %9s %10s %10s\n", "counts of one frame", "tri submit", "tri clipped", "sub/clip",
                "main frag", "main pass");
    std::printf("%-30s %12s %12s %9s %10s %10s\n", "", "", "", "", "per px", "depth /px");
    for (const Row& row : kRows) {
        const auto counts = g_newCounts.find(row.frame);
        if (counts == g_newCounts.end()) continue;
        PrintCountsOf(row.label, counts->second);
        const auto old = g_oldCounts.find(row.frame);
        if (old != g_oldCounts.end()) PrintCountsOf("  old path", old->second);
    }
}

// The A/B mode's ratio of the new path's time per frame to the old one's, per scene. Aim: at most 0.75.
void PrintPathTimes() {
    if (!g_alternate) return;
    std::printf("\n%-30s %10s %10s %9s\n", "A/B, frame by frame", "old ms", "new ms", "new/old");
    for (const Row& row : kRows) {
        const auto found = g_pathTimes.find(row.frame);
        if (found == g_pathTimes.end() || found->second.oldFrames == 0 || found->second.newFrames == 0) continue;
        const double oldMs = found->second.oldMs / found->second.oldFrames;
        const double newMs = found->second.newMs / found->second.newFrames;
        std::printf("%-30s %10.2f %10.2f %9.3f\n", row.label, oldMs, newMs, Ratio(newMs, oldMs));
    }
}

void PrintScenes(const std::map<std::string, double>& ms) {
    const auto empty = ms.find("EmptyFrame");
    if (empty == ms.end()) return;
    std::printf("\n%-30s %10s %9s %10s %8s   %s\n", "scene", "ms/frame", "x empty", "update ms", "% 16 ms",
                "aims: 2x empty, update 5 %");
    std::printf("%-30s %10.2f %9.2f\n", "empty frame", empty->second, 1.0);
    for (const Row& row : kRows) {
        const auto frame = ms.find(row.frame);
        if (frame == ms.end()) continue;
        const double ratio = frame->second / empty->second;
        bool met = ratio <= kAimedRatio;
        std::printf("%-30s %10.2f %9.2f", row.label, frame->second, ratio);
        const auto update = row.update ? ms.find(row.update) : ms.end();
        if (update != ms.end()) {
            const double share = update->second / kFrameMs * 100.0;
            met = met && share < kAimedUpdateShare;
            std::printf(" %10.3f %7.1f%%", update->second, share);
        } else {
            std::printf(" %10s %8s", "", "");
        }
        std::printf("   %s\n", MetOrMissed(met));
    }
}

struct Load {
    std::string world;
    double alone = 0.0;   // seconds on the main thread, no frame drawn
    double behind = 0.0;  // seconds behind the drawn loading screen, frames paced as in play
};

template <class World>
double LoadAlone() {
    GameDriver::MakeCurrent(new EmptyScene);  // the world in use goes first
    const benchkit::Clock::time_point start = benchkit::Clock::now();
    World::GetInstance().Load();
    const double seconds = benchkit::SecondsSince(start);
    World::GetInstance().Release();
    return seconds;
}

template <class Parent>
double LoadBehindScreen() {
    const GameDriver paced(benchkit::Pacing::RealTime);
    MakeFresh([]() -> Child* { return new Parent; });
    return paced.RunUntil([] { return static_cast<Parent*>(GameDriver::Current())->ReadLoadingFlag() == 0; });
}

std::vector<Load> MeasureLoads() {
    std::vector<Load> loads;
    loads.push_back({"title", LoadAlone<TitleWorld>(), LoadBehindScreen<TitleParent>()});
    for (const char* stage : {"stage01", "stage02", "stage03"}) {
        GameInfo::GetInstance().stageKey = stage;
        loads.push_back({stage, LoadAlone<GameWorld>(), LoadBehindScreen<GameParent>()});
    }
    GameDriver::MakeCurrent(new EmptyScene);
    return loads;
}

void PrintLoads(const std::vector<Load>& loads) {
    std::printf("\n%-30s %10s %17s   %s\n", "world load", "alone s", "behind screen s", "aim: 1.5 s behind the screen");
    for (const Load& load : loads) {
        std::printf("%-30s %10.3f %17.3f   %s\n", load.world.c_str(), load.alone, load.behind,
                    MetOrMissed(load.behind < kAimedLoadSeconds));
    }
}

void PrintPeakMemory() {
    const double megabytes = static_cast<double>(plat::ReadMemoryUse().peakResidentBytes) / (1024.0 * 1024.0);
    std::printf("\npeak memory of the run: %.1f MB   %s (aim: under 300 MB)\n", megabytes,
                MetOrMissed(megabytes < kAimedPeakMegabytes));
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless told otherwise: no display, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    // --scenes_only leaves out the loads (for profiling a scene with --benchmark_filter); --ab alternates the
    // drawing paths.
    bool scenesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        scenesOnly = scenesOnly || flag == "--scenes_only";
        g_alternate = g_alternate || flag == "--ab";
    }
    if (!Game().Start()) {
        plat::LogError("framebench", "the game did not start");
        return EXIT_FAILURE;
    }
    if (const plat::Device* device = GraphicsManager::GetInstance().GetDevice())
        std::printf("renderer: %s\n", device->DescribeRenderer().c_str());
    RegisterAll();
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::vector<Load> loads = scenesOnly ? std::vector<Load>{} : MeasureLoads();
    PrintScenes(reporter.milliseconds);
    PrintPathTimes();
    PrintCounts();
    PrintLoads(loads);
    PrintPeakMemory();
    Game().Finish();
    return 0;
}
