// The game driven for the benchmarks.
#include "benchkit/GameDriver.h"

#include <cstdlib>

#include "app/Application.h"
#include "app/CurrentScene.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/QuadBatch.h"
#include "platform/log/Log.h"
#include "platform/os/KeyState.h"
#include "platform/os/TestSeam.h"
#include "scene/MenuButtonList.h"
#include "scene/Title.h"
#include "scene/TitleParent.h"

namespace benchkit {

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The scripts must be in place before Initialize, which asks the full-screen question and takes
// the queued No as its answer.
bool GameDriver::Start() {
    namespace seam = plat::testseam;
    seam::UseScriptedKeys(true);
    seam::UseScriptedCursor(true);
    seam::UseScriptedMessageBoxes(true);
    seam::OnMessageBoxProblem([](const plat::MessageBoxRequest& box, const std::string& problem) {
        plat::LogError("bench", "message box \"%s\": %s", box.text.c_str(), problem.c_str());
        // exit does not return; the return after it only gives the lambda its result type.
        std::exit(EXIT_FAILURE);
        return plat::MessageBoxResult::Failed;
    });
    seam::QueueMessageBoxAnswer(plat::MessageBoxResult::No);  // windowed
    return Application::GetInstance().Initialize();
}

void GameDriver::Finish() {
    // Shut down before the handler goes, so that a box raised on the way out still ends the run
    // with an error.
    Application::GetInstance().Shutdown();
    plat::testseam::OnMessageBoxProblem(nullptr);
}

void GameDriver::RunFrames(int count) const {
    const bool paced = pacing_ == Pacing::RealTime;
    for (int frame = 0; frame < count;) {
        // Only a pass that reports a frame counts, so the loop may make more passes than `count`.
        if (Application::GetInstance().RunPass(paced)) ++frame;
    }
    if (paced) return;
    // One finish for the whole batch: RunFrames(10) waits for the GPU once, after the tenth frame.
    if (plat::Device* device = GraphicsManager::GetInstance().GetDevice()) device->Finish();
}

// The condition is tested before the first frame, so one that already holds runs no frames. There
// is no frame limit. Back to back, the time includes the GPU's work, as each single frame is
// finished.
double GameDriver::RunUntil(const std::function<bool()>& reached) const {
    const Clock::time_point start = Clock::now();
    while (!reached()) RunFrames(1);
    return SecondsSince(start);
}

void GameDriver::Click() const {
    plat::testseam::SetKeyDown(plat::key::kLeftButton, true);
    RunFrames(1);
    // The release is seen only by the next frame run. Two clicks with no frame between them would
    // look like one long press; ClickAt avoids this through the frames MoveCursor runs.
    plat::testseam::SetKeyDown(plat::key::kLeftButton, false);
}

void GameDriver::MoveCursor(plat::Point client) const {
    plat::testseam::SetCursorPosition(Application::GetInstance().GetWindow()->ClientToScreen(client));
    RunFrames(2);
}

void GameDriver::ClickAt(plat::Point client) const {
    MoveCursor(client);
    Click();
}

void GameDriver::MakeCurrent(Child* scene) {
    Child** holder = GetCurrentScene();
    // Takes over `scene` and frees the old one. Until the last line the holder still points at the
    // deleted scene, so nothing in between may read it.
    delete *holder;
    // The game leaves a scene only through its own hand-overs, which have emptied the menu and the quad lists
    // by then; whatever the scene that went left there must not be drawn with the new one.
    MenuButtonList::GetInstance().Clear();
    QuadBatch::GetInstance().Clear();
    *holder = scene;
}

Child* GameDriver::Current() { return *GetCurrentScene(); }

TitleParent* TitleSide() { return dynamic_cast<TitleParent*>(*GetCurrentScene()); }

// False too while another scene is current or the title side has no child, since both casts pass
// null through; it can therefore serve as a RunUntil condition.
bool OnTitle() {
    const TitleParent* title = TitleSide();
    return title && dynamic_cast<::Title*>(title->GetChild()) != nullptr;
}

}  // namespace benchkit
