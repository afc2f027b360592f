// Application: start-up, main loop and shutdown.
#include "app/Application.h"

#include "app/CurrentScene.h"
#include "app/RenderFrame.h"
#include "engine/core/ShowMessage.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/PostEffect.h"
#include "engine/input/Utility.h"
#include "engine/sound/SoundManager.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryUse.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Random.h"

namespace {

constexpr int kClientWidth = 1280;
constexpr int kClientHeight = 720;
constexpr std::uint32_t kTimerPeriod = 1;

bool AskFullScreen(const plat::Window& window) {
    const plat::MessageBoxRequest question{&window,
                                           "フルスクリーンにしますか？",
                                           "VORDANE",
                                           plat::MessageBoxButtons::YesNo,
                                           plat::MessageBoxIcon::Question,
                                           1};
    return plat::ShowMessageBox(question) == plat::MessageBoxResult::Yes;
}

void ReportGraphicsFailure(const plat::Window* window) {
    plat::ShowMessageBox(plat::MessageBoxRequest{window, "Direct3D初期化ミス", "", plat::MessageBoxButtons::Ok,
                                                 plat::MessageBoxIcon::None, 0});
}

bool StartGraphics(plat::Window& window, const plat::Size& client, bool fullScreen) {
    GraphicsManager& graphics = GraphicsManager::GetInstance();
    if (!graphics.Init(&window, client.width, client.height, fullScreen)) {
        ReportGraphicsFailure(&window);
        return false;
    }
    graphics.SetDefaultRenderStates();
    return true;
}

void ShowGameWindow(plat::Window& window, bool fullScreen) {
    window.Show();
    // Windowed, the game fills the desktop; the 1280x720 picture is stretched to the client area.
    if (!fullScreen) window.Maximize();
}

// Runs the current scene's update and makes the scene it returns current at once, so that this frame
// already draws it. Anything that is not a top-level scene is refused and the current one stays.
void StepScene(Child** holder, const plat::Window* window) {
    if (!*holder) return;
    SceneBase* next = (*holder)->Update(holder);
    if (next == *holder) return;
    Child* child = dynamic_cast<Child*>(next);
    if (!child) {
        ShowMessage(window, "cast error");
        return;
    }
    delete *holder;
    *holder = child;
}

}  // namespace

Application& Application::GetInstance() {
    static Application application;
    return application;
}

int WndProc(plat::Window*, const plat::Message& message) {
    ApplicationState& state = ApplicationState::GetInstance();
    switch (message.kind) {
        case plat::MessageKind::Size: state.SetClientSize(message.width, message.height); return 0;
        case plat::MessageKind::Close: state.ConfirmQuit(); return 0;
        case plat::MessageKind::MouseWheel: state.SetWheelDelta(message.wheelDelta); return 0;
    }
    return 0;
}

bool Application::Initialize() {
    plat::KeepLargeBlocksApart();
    window_ = plat::Window::Create("VORDANE", kClientWidth, kClientHeight);
    if (!window_) {
        // The window fails when the video system cannot start (no display): the graphics cannot start
        // either, and saying so beats ending without a word. With no video the box text goes to the log.
        ReportGraphicsFailure(nullptr);
        return false;
    }
    plat::OpenMessageBoxService();
    ApplicationState& state = ApplicationState::GetInstance();
    state.SetWindow(window_.get());
    const plat::Size client = window_->GetClientSize();
    WndProc(window_.get(), plat::Message{plat::MessageKind::Size, window_->Id(), client.width, client.height, 0});

    plat::BeginTimerPeriod(kTimerPeriod);
    const bool fullScreen = AskFullScreen(*window_);
    if (!StartGraphics(*window_, client, fullScreen)) return false;
    ShowGameWindow(*window_, fullScreen);
    SoundManager::GetInstance().Init(window_.get());
    PostEffect::GetInstance();  // its first use makes the scene target and the shock blur
    Utility::GetInstance().HideSystemCursor();
    plat::SeedRandom(plat::GetCalendarSeconds());
    return true;
}

int Application::Run() {
    while (ApplicationState::GetInstance().GetQuitFlag() == 0) RunPass();
    return 0;
}

bool Application::RunPass(bool paced) {
    if (const auto message = plat::PeekMessage()) {
        WndProc(window_.get(), *message);
        return false;
    }
    RunFrame(paced);
    return true;
}

void Application::RunFrame(bool paced) {
    ApplicationState& state = ApplicationState::GetInstance();
    const std::uint32_t start = plat::GetMilliseconds();
    StepAndDrawFrame();
    if (!paced) return;
    // No catch-up: a slow frame is simply followed by the next one.
    const std::uint32_t elapsed = plat::GetMilliseconds() - start;
    if (elapsed < state.GetFramePeriod()) plat::Sleep(state.GetFramePeriod() - elapsed);
}

void Application::StepAndDrawFrame() {
    Child** holder = GetCurrentScene();
    PostEffect& post = PostEffect::GetInstance();
    post.SetBlurPower(post.GetBlurPower() * 0.95f);
    StepScene(holder, window_.get());
    RenderFrame(holder);
    // The result of present is not examined; the device is never reset.
    if (plat::Device* device = GraphicsManager::GetInstance().GetDevice()) device->Present();
    ApplicationState::GetInstance().SetWheelDelta(0);
}

void Application::Shutdown() {
    // Deleting the scene waits for its loading thread, which must not wait for a box the loop no longer shows.
    plat::CloseMessageBoxService();
    plat::EndTimerPeriod(kTimerPeriod);
    Child** holder = GetCurrentScene();
    delete *holder;
    *holder = nullptr;
    GraphicsManager::GetInstance().Release();
    SoundManager::GetInstance().Release();
    ApplicationState::GetInstance().SetWindow(nullptr);
    window_.reset();
}
