// Frames through the real frame renderer on a hidden 1280x720 game window: an empty frame (clears, the blur and
// final passes, present), a busy one (2000 world-space quads in both lists, 200 sprites, a text), and each
// stage's map updated and drawn as a world does it from its overview camera (shadow pass and main pass), each
// finished before the clock stops; and stage 1 driven as in play, the jeep circling with its gun firing for the
// whole run (bullets, casings, tyre marks and dust in the air), whole frames and the world update alone; and each
// stage's Play scene over its loaded game world, with the peak memory of the whole run at the end. Prints
// every frame's ratio to the empty frame at the end (the aim is at most 2), the time MapHolder took to load each
// stage (the aim is under 1.5 s) and the drive's world update as a share of the 16 ms frame (the aim is under
// 5 %); and the same for stage 1 with the heaviest mix of enemies a stage holds fighting around the player; and
// stage 3's towers firing at the player with every gas tank burning.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/RenderFrame.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/PostEffect.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/graphics/Texture.h"
#include "combat/GameInfo.h"
#include "combat/Player.h"
#include "combat/PlayerManager.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"
#include "map/MapStage03.h"
#include "scene/GameParent.h"
#include "scene/GameReady.h"
#include "scene/GameWorld.h"
#include "scene/Play.h"
#include "scenes/ArenaView.h"
#include "scenes/DriveView.h"
#include "platform/log/Log.h"
#include "scenes/MapView.h"
#include "platform/math/Matrix.h"
#include "platform/os/KeyState.h"
#include "platform/os/TestSeam.h"
#include "platform/os/Window.h"

namespace {

class EmptyScene : public Child {
public:
    SceneBase* Update(Child**) override { return this; }
    void Draw() override {}
    void Finalize() override {}
};

// Queues what a busy world and its overlays queue in a frame.
class BusyScene : public Child {
public:
    BusyScene() {
        sprite_.Create(64, 64, plat::UsageNone, plat::Format::A8R8G8B8, plat::Pool::Managed);
        plat::LockedRect lock = sprite_.texture->LockRect(0);
        for (int i = 0; i < 64 * 64; ++i)
            static_cast<std::uint32_t*>(lock.bits)[i] = 0x80FFFFFFu ^ (i * 2654435761u & 0xFFFFFF);
        sprite_.texture->UnlockRect(0);
    }
    SceneBase* Update(Child**) override { return this; }
    void Draw() override {
        plat::Device* device = GraphicsManager::GetInstance().GetDevice();
        device->SetTransform(plat::TransformKind::View, plat::MatrixLookAtLH({0, 20, -60}, {0, 0, 0}, {0, 1, 0}));
        device->SetTransform(plat::TransformKind::Projection,
                             plat::MatrixPerspectiveFovLH(1.0472f, 1280.0f / 720.0f, 1.0f, 1600.0f));
        QuadBatch& quads = QuadBatch::GetInstance();
        quads.Clear();
        for (int i = 0; i < 2000; ++i) {
            const plat::Matrix at = plat::MatrixTranslation(
                static_cast<float>(i % 50 - 25) * 2.0f, static_cast<float>(i / 50) * 0.5f, static_cast<float>(i % 7));
            quads.AddQuad(3.0f, 3.0f, 0x80FFC080, at, i % 3 == 0, sprite_.texture.get(), 0, 0, 1, 1);
        }
        SpriteQueue& sprites = SpriteQueue::GetInstance();
        for (int i = 0; i < 200; ++i) sprites.DrawSprite(&sprite_, (i * 61) % 1200, (i * 37) % 660, 64, 64, 0xFFFFFFFF);
        sprites.DrawText(0xFFFFFFFF, plat::MatrixTranslation(40, 660, 0), "終了しますか？ MISSION START 0123456789");
    }
    void Finalize() override {}

private:
    Texture sprite_;
};

void RunFrames(benchmark::State& state, Child* scene) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    Child* holder = scene;
    for (auto _ : state) {
        RenderFrame(&holder);
        device->Present();
        device->Finish();
    }
}

void EmptyFrame(benchmark::State& state) {
    EmptyScene scene;
    RunFrames(state, &scene);
}

void BusyFrame(benchmark::State& state) {
    BusyScene scene;
    RunFrames(state, &scene);
}

// A stage's world frame: the map's update, then the frame renderer drawing it.
class MapScene : public Child {
public:
    SceneBase* Update(Child**) override { return this; }
    void Draw() override { scenario::DrawMapView(); }
    void Finalize() override {}
};

const char* const kStages[] = {"stage01", "stage02", "stage03"};
std::map<std::string, double> mapLoadSeconds;

void StageFrame(benchmark::State& state, const std::string& stage) {
    double seconds = 0.0;
    if (!scenario::LoadMapView(stage, &seconds)) {
        state.SkipWithError("no map");
        return;
    }
    mapLoadSeconds[stage] = seconds;
    state.counters["map_load_ms"] = seconds * 1000.0;
    MapScene scene;
    Child* holder = &scene;
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    for (auto _ : state) {
        scenario::UpdateMapView();
        RenderFrame(&holder);
        device->Present();
        device->Finish();
    }
    scenario::ReleaseMapView();
}

// Stage 1 in play, drawn as the game world draws it.
class DriveScene : public Child {
public:
    SceneBase* Update(Child**) override { return this; }
    void Draw() override { scenario::DrawDriveView(); }
    void Finalize() override {}
};

// A world in play: `step` (its frame's update) and `scene` drawn for `warmUpFrames` before the clock starts, then
// per iteration `step` and, when `draw`, the whole frame.
void RunPlayedWorld(benchmark::State& state, Child& scene, int warmUpFrames, const std::function<void()>& step,
                    bool draw) {
    Child* holder = &scene;
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    for (int i = 0; i < warmUpFrames; ++i) {
        step();
        RenderFrame(&holder);
        device->Present();
    }
    device->Finish();
    for (auto _ : state) {
        step();
        if (draw) {
            RenderFrame(&holder);
            device->Present();
            device->Finish();
        }
    }
}

// The gun fires for the whole run: its heat is taken away every frame, so it never locks out.
void KeepFiring() {
    if (Player* player = PlayerManager::GetInstance().GetPlayer()) player->SetGunHeat(0.0f);
}

// Frames of driving before the clock starts, so that the air is full of bullets, casings and dust and the tyre
// marks are laid.
constexpr int kDriveWarmUpFrames = 300;

// Throttle, a full left turn (a circle of some 60 units, inside the play area) and the fire button, all held;
// whole frames when `draw`, else the world update alone.
void DriveBenchmark(benchmark::State& state, bool draw) {
    namespace seam = plat::testseam;
    seam::UseScriptedKeys(true);
    seam::UseScriptedCursor(true);
    if (!scenario::LoadDriveView("stage01")) {
        state.SkipWithError("no stage to drive");
        return;
    }
    for (int key : {int{'W'}, int{'A'}, plat::key::kLeftButton}) seam::SetKeyDown(key, true);
    DriveScene scene;
    RunPlayedWorld(
        state, scene, kDriveWarmUpFrames,
        [] {
            KeepFiring();
            scenario::UpdateDriveView();
        },
        draw);
    scenario::ReleaseDriveView();
    seam::UseScriptedKeys(false);
    seam::UseScriptedCursor(false);
}

// Stage 1 with the heaviest mix of enemies a stage holds around the player: six jeeps and three tanks attacking
// it, and a plane on its take-off run.
const std::vector<std::string> kHeaviestMix{"jeep", "jeep", "jeep", "jeep", "jeep",
                                            "jeep", "tank", "tank", "tank", "plane"};

class ArenaScene : public Child {
public:
    SceneBase* Update(Child**) override { return this; }
    void Draw() override { scenario::DrawArenaView(); }
    void Finalize() override {}
};

// The player stands and takes the fire for the whole run without dying, so the enemies keep attacking.
void KeepPlayerAlive() {
    if (Player* player = PlayerManager::GetInstance().GetPlayer()) player->SetHitPoints(PlayerManager::kHitPoints);
}

// Frames of fighting before the clock starts: the jeeps have closed in and fire, the tanks have shelled.
constexpr int kArenaWarmUpFrames = 300;

// Whole frames when `draw`, else the world update alone.
void ArenaBenchmark(benchmark::State& state, bool draw) {
    namespace seam = plat::testseam;
    seam::UseScriptedKeys(true);
    seam::UseScriptedCursor(true);
    if (!scenario::LoadArenaView("stage01", kHeaviestMix)) {
        state.SkipWithError("no arena");
        return;
    }
    ArenaScene scene;
    RunPlayedWorld(
        state, scene, kArenaWarmUpFrames,
        [] {
            KeepPlayerAlive();
            scenario::UpdateArenaView();
        },
        draw);
    scenario::ReleaseArenaView();
    seam::UseScriptedKeys(false);
    seam::UseScriptedCursor(false);
}

void ArenaFrame(benchmark::State& state) { ArenaBenchmark(state, true); }
void ArenaUpdate(benchmark::State& state) { ArenaBenchmark(state, false); }

// A stage's Play scene as its mission parent runs it: the game world loaded as the loading thread loads it (here
// on this thread), then every frame the play scene's update (the whole world) and the frame renderer drawing it.
class PlaySceneFrame : public Child {
public:
    explicit PlaySceneFrame(const std::string& stage) : loaded_(LoadWorld(stage)) {}
    SceneBase* Update(Child**) override { return this; }
    void Draw() override { play_.Draw(parent_); }
    void Finalize() override {}
    void Step() { play_.Update(parent_); }

private:
    static bool LoadWorld(const std::string& stage) {
        GameInfo::GetInstance().stageKey = stage;
        GameWorld::GetInstance().Load();
        return true;
    }

    GameParent parent_;  // releases the game world when it is made and when it goes
    bool loaded_;        // the world is loaded after the parent's release and before the play scene takes sounds
    Play play_;
};

void PlayFrame(benchmark::State& state, const std::string& stage) {
    namespace seam = plat::testseam;
    seam::UseScriptedKeys(true);
    seam::UseScriptedCursor(true);
    auto scene = std::make_unique<PlaySceneFrame>(stage);
    Child* holder = scene.get();
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    for (auto _ : state) {
        scene->Step();
        RenderFrame(&holder);
        device->Present();
        device->Finish();
    }
    scene.reset();
    seam::UseScriptedKeys(false);
    seam::UseScriptedCursor(false);
}

// Stage 3's heaviest moment: its Play scene with the player at the towers' trigger point (the script wakes them
// in the first frame and they fire at the player), every gas tank burning from a bullet hole.
void TowersFrame(benchmark::State& state) {
    namespace seam = plat::testseam;
    seam::UseScriptedKeys(true);
    seam::UseScriptedCursor(true);
    auto scene = std::make_unique<PlaySceneFrame>("stage03");
    Child* holder = scene.get();
    if (Player* player = PlayerManager::GetInstance().GetPlayer()) {
        player->SetPosition({MapStage03::kTriggerX, 0.0f, MapStage03::kTriggerZ});
        player->PutOnGround();
    }
    if (const auto* stage = dynamic_cast<const MapStage03*>(MapHolder::GetInstance().GetMap())) {
        for (const std::shared_ptr<MapObjectBase>& tank : stage->GetGasTanks()) {
            const plat::Vec3 point = tank->position;
            tank->OnHit("player", 25.0f, &point, &point, 0);
        }
    }
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    for (auto _ : state) {
        scene->Step();
        RenderFrame(&holder);
        device->Present();
        device->Finish();
    }
    scene.reset();
    seam::UseScriptedKeys(false);
    seam::UseScriptedCursor(false);
}

void DriveFrame(benchmark::State& state) { DriveBenchmark(state, true); }
void DriveUpdate(benchmark::State& state) { DriveBenchmark(state, false); }

BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StageFrame, stage01, std::string("stage01"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StageFrame, stage02, std::string("stage02"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StageFrame, stage03, std::string("stage03"))->Unit(benchmark::kMillisecond);
BENCHMARK(DriveFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrame, stage01, std::string("stage01"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrame, stage02, std::string("stage02"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlayFrame, stage03, std::string("stage03"))->Unit(benchmark::kMillisecond);
BENCHMARK(TowersFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(DriveUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(ArenaUpdate)->Unit(benchmark::kMillisecond);

// Keeps each run's time per frame so that the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) perFrame[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perFrame;
};

}  // namespace

int main(int argc, char** argv) {
    auto window = plat::Window::Create("framebench", 1280, 720);
    if (!window || !GraphicsManager::GetInstance().Init(window.get(), 1280, 720, false)) {
        plat::LogError("framebench", "no graphics device");
        return 1;
    }
    GraphicsManager::GetInstance().SetDefaultRenderStates();
    PostEffect::GetInstance();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.perFrame.count("EmptyFrame")) {
        const double empty = reporter.perFrame["EmptyFrame"];
        if (reporter.perFrame.count("BusyFrame"))
            std::printf("busy / empty frame: %.2f\n", reporter.perFrame["BusyFrame"] / empty);
        for (const char* stage : kStages) {
            const std::string name = std::string("StageFrame/") + stage;
            if (reporter.perFrame.count(name) && mapLoadSeconds.count(stage))
                std::printf("%s / empty frame: %.2f, map load %.3f s\n", stage, reporter.perFrame[name] / empty,
                            mapLoadSeconds[stage]);
        }
        if (reporter.perFrame.count("DriveFrame"))
            std::printf("drive stage01 / empty frame: %.2f\n", reporter.perFrame["DriveFrame"] / empty);
        if (reporter.perFrame.count("TowersFrame"))
            std::printf("towers stage03 / empty frame: %.2f\n", reporter.perFrame["TowersFrame"] / empty);
        if (reporter.perFrame.count("ArenaFrame"))
            std::printf("arena stage01 / empty frame: %.2f\n", reporter.perFrame["ArenaFrame"] / empty);
        for (const char* stage : kStages) {
            const std::string name = std::string("PlayFrame/") + stage;
            if (reporter.perFrame.count(name))
                std::printf("play %s / empty frame: %.2f\n", stage, reporter.perFrame[name] / empty);
        }
    }
    if (reporter.perFrame.count("DriveUpdate")) {
        // The reporter's times are in the benchmarks' unit, milliseconds.
        const double update = reporter.perFrame["DriveUpdate"];
        std::printf("drive stage01 world update: %.3f ms, %.1f %% of the 16 ms frame\n", update, update / 16.0 * 100.0);
    }
    if (reporter.perFrame.count("ArenaUpdate")) {
        const double update = reporter.perFrame["ArenaUpdate"];
        std::printf("arena stage01 world update: %.3f ms, %.1f %% of the 16 ms frame\n", update, update / 16.0 * 100.0);
    }
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        std::printf("peak memory of the run: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    QuadBatch::GetInstance().Clear();
    GraphicsManager::GetInstance().Release();
    return 0;
}
