// vordane-loadbench: how long the player waits. The real game and its main loop on the real clock (frames
// sleep out their period as in play), headless, driven through the test seam like a player: the time from
// start-up to the first frame that draws the title, and for each stage the time from the click on its button to
// the first frame after its world has loaded (the fade to black, the loading screen and the load on the loading
// thread; the load beside it), and the same world's load once more on the main thread with no frame drawn
// meanwhile (what the loading screen's frames cost the load). Beside each, the time it takes to read and parse
// the files that load opened, again, on one thread and with nothing made on the GPU: the part of the wait that
// the files themselves cost.
// The aims: the title's whole wait under 1 s, a stage's load under 1.5 s (its wait also holds the fade to black,
// some two seconds of frames), and each load at most 3 times its files' reading and parsing.
// A benchmark, not a test: run it by hand, e.g. build/vordane-loadbench (it finds data/ as the game does).
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "benchkit/GameDriver.h"
#include "platform/gfx/ImageDecoder.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/log/Log.h"
#include "platform/mesh/MeshData.h"
#include "platform/mesh/XFile.h"
#include "platform/os/DataRoot.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TestSeam.h"
#include "scene/GameParent.h"
#include "scene/GameWorld.h"
#include "scene/StageSelect.h"
#include "scene/TitleParent.h"
#include "scene/TitleWorld.h"

namespace {

using benchkit::Clock;
using benchkit::GameDriver;
using benchkit::OnTitle;
using benchkit::Pacing;
using benchkit::SecondsSince;
using benchkit::TitleSide;

// The files opened since the last Take, each once, whichever thread opened them.
class OpenedFiles {
public:
    void Add(const std::string& path) {
        const std::lock_guard lock(mutex_);
        paths_.insert(path);
    }
    std::set<std::string> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(paths_, {});
    }

private:
    std::mutex mutex_;
    std::set<std::string> paths_;
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsImage(const std::string& path) {
    for (const char* extension : {".png", ".jpg", ".jpeg", ".dds", ".PNG", ".JPG", ".DDS"}) {
        if (EndsWith(path, extension)) return true;
    }
    return false;
}

// Reads each file and parses meshes and images as their loaders do, making nothing on the GPU; the rest
// (tables, effect sources, sounds) is read only. Returns the seconds it took.
double ReadAndParse(const std::set<std::string>& paths) {
    const Clock::time_point start = Clock::now();
    for (const std::string& path : paths) {
        std::string error;
        if (EndsWith(path, ".x") || EndsWith(path, ".X")) {
            plat::MeshData mesh;
            plat::LoadXFile(path, mesh, error);
            continue;
        }
        if (IsImage(path)) {
            const std::optional<std::string> bytes = plat::ReadImageFile(path);
            plat::DecodedImage image;
            if (bytes)
                plat::DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), &image, &error);
            continue;
        }
        // Only files the load opened are here, each already within its own reader's limit.
        plat::ReadWholeFile(path, nullptr, plat::kAnyFileSize);
    }
    return SecondsSince(start);
}

struct Measurement {
    std::string name;
    double seconds = 0.0;       // what the player waits
    double loadSeconds = 0.0;   // of that, the world's load on the loading thread
    double aloneSeconds = 0.0;  // the same load on the main thread, no frames drawn meanwhile
    std::size_t files = 0;
    double filesSeconds = 0.0;  // reading and parsing those files again
};

class LoadBenchmark {
public:
    bool Start() {
        plat::testseam::ObserveOpenedFiles([this](const std::string& path) { opened_.Add(path); });
        return game_.Start();
    }

    // From start-up (`start`) to the end of the first frame that drew the title menu.
    Measurement Title(Clock::time_point start) {
        opened_.Take();  // the start-up's own files, before the title world's load
        const double loadSeconds = game_.RunUntil([] { return TitleSide()->ReadLoadingFlag() == 0; });
        game_.RunUntil(OnTitle);
        return Measured("title", SecondsSince(start), loadSeconds);
    }

    // From the click on the stage's button to the end of the first frame after its world's load.
    Measurement Stage(int index, const std::string& name) {
        game_.ClickAt({400, 490});  // the title's one button
        game_.RunUntil([] { return dynamic_cast<StageSelect*>(TitleSide()->GetChild()) != nullptr; });
        game_.MoveCursor({350, 330 + 80 * index});
        opened_.Take();
        const Clock::time_point click = Clock::now();
        game_.Click();
        game_.RunUntil([] { return dynamic_cast<GameParent*>(GameDriver::Current()) != nullptr; });
        const double loadSeconds =
            game_.RunUntil([] { return static_cast<GameParent*>(GameDriver::Current())->ReadLoadingFlag() == 0; });
        game_.RunFrames(1);  // the frame that sees the load done
        Measurement measured = Measured(name, SecondsSince(click), loadSeconds);
        measured.aloneSeconds = LoadAlone<GameWorld>();  // the mission's scenes draw nothing before it goes
        BackToTheTitle();
        return measured;
    }

    // The title world's load on its own, last: the title scene it pulls the world from under never draws again.
    void LoadTitleAlone(Measurement& title) { title.aloneSeconds = LoadAlone<TitleWorld>(); }

    void Finish() {
        game_.Finish();
        plat::testseam::ObserveOpenedFiles(nullptr);
    }

private:
    Measurement Measured(const std::string& name, double seconds, double loadSeconds) {
        const std::set<std::string> files = opened_.Take();
        Measurement measured{name, seconds, loadSeconds};
        measured.files = files.size();
        measured.filesSeconds = ReadAndParse(files);
        return measured;
    }

    template <class World>
    double LoadAlone() {
        const Clock::time_point start = Clock::now();
        World::GetInstance().Load();
        const double seconds = SecondsSince(start);
        opened_.Take();
        return seconds;
    }

    // No mission scene leads back yet: the title side is made again as the end screens make it.
    void BackToTheTitle() {
        GameDriver::MakeCurrent(new TitleParent);
        game_.RunUntil([] { return TitleSide()->ReadLoadingFlag() == 0; });
        game_.RunUntil(OnTitle);
    }

    GameDriver game_{Pacing::RealTime};
    OpenedFiles opened_;
};

// One row: the wait, the load, its files and their reading and parsing, the load's multiple of that, and
// whether the aims are met (the title's whole wait and each stage's load, and the multiple).
void Print(const Measurement& m, double aimedSeconds, bool aimIsTheWait) {
    const double ratio = m.filesSeconds > 0.0 ? m.loadSeconds / m.filesSeconds : 0.0;
    const bool met = (aimIsTheWait ? m.seconds : m.loadSeconds) <= aimedSeconds && ratio <= 3.0;
    std::printf("%-8s %8.3f s %9.3f s %8.3f s %6zu %10.3f s %7.1fx   %s\n", m.name.c_str(), m.seconds, m.loadSeconds,
                m.aloneSeconds, m.files, m.filesSeconds, ratio, met ? "met" : "missed");
}

}  // namespace

int main() {
    const Clock::time_point start = Clock::now();
    // Headless unless told otherwise: no display, no sound card.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string searched;
    if (!plat::EnterDataRoot(&searched)) {
        plat::LogError("loadbench", "no data/ folder in %s", searched.c_str());
        return EXIT_FAILURE;
    }
    LoadBenchmark bench;
    if (!bench.Start()) {
        plat::LogError("loadbench", "the game did not start");
        return EXIT_FAILURE;
    }
    std::vector<Measurement> stages;
    Measurement title = bench.Title(start);
    const char* const names[] = {"stage01", "stage02", "stage03"};
    for (int index = 0; index < 3; ++index) stages.push_back(bench.Stage(index, names[index]));
    bench.LoadTitleAlone(title);
    bench.Finish();

    std::printf("%-8s %10s %11s %10s %6s %12s %8s   %s\n", "", "wait", "world load", "alone", "files", "read+parse",
                "load/rp", "aims: the title's wait 1 s, a stage's load 1.5 s, load/rp 3");
    Print(title, 1.0, true);
    for (const Measurement& stage : stages) Print(stage, 1.5, false);
    return 0;
}
