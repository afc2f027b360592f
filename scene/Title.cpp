// The title screen.
#include "scene/Title.h"

#include <algorithm>

#include "engine/core/ApplicationState.h"
#include "engine/core/ShowMessage.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/input/Input.h"
#include "engine/resource/ResourceManager.h"
#include "platform/log/Log.h"
#include "platform/os/KeyState.h"
#include "scene/MenuButtonList.h"
#include "scene/TitleParent.h"
#include "scene/TitleWorld.h"

namespace {

// Runs the title menu and its exit to the stage select. The constructor fills the shared
// MenuButtonList; each Update then advances the world, the mouse position, the toy and the button
// pass, in that order. A chosen button leaves a scene id in this object as it dies, and a later
// frame that starts with an empty list acts on that id.
constexpr const char* kClickSound = "data/Sound/SE/Button05.wav";
constexpr ScreenRect kFirstButton{200, 450, 400, 80};

}  // namespace

Title::Title() {
    MenuButtonList& list = MenuButtonList::GetInstance();
    list.SetClickSound(ResourceManager::GetInstance().GetSound(1, false, kClickSound));
    logoTexture_ = ResourceManager::GetInstance().GetTexture("data/Title/TitleName02.png");
    const int width = static_cast<int>(GraphicsManager::GetInstance().GetPresentParameters().backBufferWidth);
    // Centres the 600-wide logo: a back buffer 1280 wide gives x = 640 - 300 = 340.
    logoRect_ = ScreenRect{width / 2 - 300, 10, 600, 300};
    LoadMenu();
    if (list.Count() == 0) {
        ShowMessage(ApplicationState::GetInstance().GetWindow(), "MenuButton SetInfo Error");
    } else {
        list.Get(0)->SetRect(kFirstButton);
    }
    nextSceneId_ = NextScene::kNone;
    // Here FadeOut is what clears the black, while the FadeIn made by CreateNextScene brings it
    // on.
    fade_ = std::make_shared<FadeOut>(100, 0, 255);
    Input::GetKey(plat::key::kLeftButton);
}

Title::~Title() = default;

void Title::LoadMenu() { MenuButtonList::GetInstance().LoadMenuFile(kMenuFile, this); }

// RunButtonPass calls this once per button place, not once per frame. From 255 the alpha is 15
// after 12 calls and the 13th clamps it to 0, so ScreenColor gets no negative alpha; the slide has
// no such limit.
void Title::SlideLogo() {
    logoSlide_ += 30;
    logoAlpha_ = std::max(logoAlpha_ - 20, 0);
}

SceneBase* Title::Update(TitleParent& parent) {
    if (Input::GetKey(plat::key::kEscape) == Input::kPressed) ApplicationState::GetInstance().ConfirmQuit();
    TitleWorld::GetInstance().Update();
    // Must precede the button pass, which hover-tests against mouse_.
    RefreshMouse();
    if (BulletHole* toy = parent.GetTitleToy()) toy->Update();
    const bool listWasEmpty = RunButtonPass(decided_, [this] { SlideLogo(); });
    SceneBase* next = this;
    if (listWasEmpty) {
        // The title has no hand-over to a mission: a "gamescene" button here would restart the fade to black
        // in every frame, so the title goes on without one.
        if (nextSceneId_ == NextScene::kGame) {
            plat::LogOnce(plat::LogLevel::Warning, "scene", "title gamescene",
                          "%s: a \"gamescene\" button on the title leads nowhere; it is ignored", kMenuFile);
        } else {
            // A new StageSelect loads its menu into the same shared list, so this waits until the
            // title's buttons are gone.
            CreateNextScene(next);
        }
    }
    fade_->Update();
    return next;
}

void Title::Draw(TitleParent& parent) {
    TitleWorld::GetInstance().Draw();
    SpriteQueue::GetInstance().DrawSprite(logoTexture_, logoRect_.x - logoSlide_, logoRect_.y, logoRect_.width,
                                          logoRect_.height, ScreenColor(logoAlpha_, 255, 255, 255));
    DrawVersion();
    if (BulletHole* toy = parent.GetTitleToy()) toy->Draw(0, 0, 0);
    MenuButtonList::GetInstance().DrawAll();
    DrawSceneFade();
    DrawCursor();
}
