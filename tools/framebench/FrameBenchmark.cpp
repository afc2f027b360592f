// Frames through the real frame renderer on a hidden 1280x720 game window: an empty frame (clears, the blur and
// final passes, present), a busy one (2000 world-space quads in both lists, 200 sprites, a text), and each
// stage's map updated and drawn as a world does it from its overview camera (shadow pass and main pass), each
// finished before the clock stops. Prints every frame's ratio to the empty frame at the end (the aim is at most
// 2) and the time MapHolder took to load each stage (the aim is under 1.5 s).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/RenderFrame.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/PostEffect.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/graphics/Texture.h"
#include "platform/log/Log.h"
#include "scenes/MapView.h"
#include "platform/math/Matrix.h"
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

BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StageFrame, stage01, std::string("stage01"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StageFrame, stage02, std::string("stage02"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StageFrame, stage03, std::string("stage03"))->Unit(benchmark::kMillisecond);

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
    }
    QuadBatch::GetInstance().Clear();
    GraphicsManager::GetInstance().Release();
    return 0;
}
