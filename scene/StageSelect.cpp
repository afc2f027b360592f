// The stage-select screen.
#include "scene/StageSelect.h"

#include "engine/core/ApplicationState.h"
#include "engine/core/ShowMessage.h"
#include "engine/input/Input.h"
#include "map/MapHolder.h"
#include "platform/log/Log.h"
#include "platform/os/KeyState.h"
#include "scene/GameParent.h"
#include "scene/MenuButtonList.h"
#include "scene/TitleMenuButton.h"
#include "scene/TitleParent.h"
#include "scene/TitleWorld.h"

// The order matters: the file fills the button list, the layout gives each button its stage key,
// and only then can the keys be checked for a map. fade_ must be set here because Update advances
// it without a null check.
StageSelect::StageSelect() {
    LoadMenu();
    LayOutButtons();
    RefuseStagesWithoutMap();
    nextSceneId_ = NextScene::kNone;
    fade_ = std::make_shared<FadeOut>(1, 0, 0);
    decided_ = 0;
}

StageSelect::~StageSelect() = default;

// Index 0 gives "stage01". The zero is fixed, so the two-digit form holds for indexes 0 to 8.
std::string StageSelect::StageKeyOf(int index) { return "stage0" + std::to_string(index + 1); }

void StageSelect::LoadMenu() {
    buttonCount_ = 0;
    // The count as loaded. RefuseStagesWithoutMap may shorten the list afterwards without changing
    // it.
    buttonCount_ = MenuButtonList::GetInstance().LoadMenuFile(kMenuFile, this);
}

void StageSelect::LayOutButtons() {
    MenuButtonList& list = MenuButtonList::GetInstance();
    for (int i = 0; i < buttonCount_; ++i) {
        MenuButtonBase* button = list.Get(static_cast<std::size_t>(i));
        if (!button) {
            ShowMessage(ApplicationState::GetInstance().GetWindow(), "MenuButton SetInfo Error");
            return;
        }
        // Rows are 80 pixels apart and 60 high, which leaves a gap of 20: the second button spans
        // y 380 to 440. A button removed later leaves its row empty, as the others keep their
        // places.
        button->SetRect(ScreenRect{200, 300 + 80 * i, 300, 60});
        button->SetStageKey(StageKeyOf(i));
    }
}

void StageSelect::RefuseStagesWithoutMap() {
    MenuButtonList& list = MenuButtonList::GetInstance();
    // Runs from the back, so that a removal does not shift entries still to be visited. The
    // decrement inside the test gives 2, 1, 0 for three buttons and stops without using a wrapped
    // index.
    for (std::size_t i = list.Count(); i-- > 0;) {
        const auto* button = dynamic_cast<const TitleMenuButton*>(list.Get(i));
        // Buttons of another type or without a stage key are kept, since they name no map to
        // check.
        if (!button || button->GetStageKey().empty() || MapHolder::HasMap(button->GetStageKey())) continue;
        plat::LogWarning("scene", "%s: entry %zu would play \"%s\", which has no map: the button is left out",
                         kMenuFile, i + 1, button->GetStageKey().c_str());
        list.Remove(i);
    }
}

SceneBase* StageSelect::Update(TitleParent& parent) {
    RefreshMouse();
    if (Input::GetKey(plat::key::kEscape) == Input::kPressed) ApplicationState::GetInstance().ConfirmQuit();
    if (BulletHole* toy = parent.GetTitleToy()) toy->Update();
    const bool listWasEmpty = RunButtonPass(decided_, nullptr);
    const FadeState state = fade_->Update();
    // The screen is black: the mission's parent takes over, and the title world is not updated again.
    if (state == FadeState::kFadedIn) return new GameParent;
    SceneBase* next = this;
    // Both conditions are needed, the opening fade finished and the button list empty. The fade to
    // black begins here, and a later update sees it end in the test above.
    if (state == FadeState::kFadedOut && listWasEmpty) CreateNextScene(next);
    TitleWorld::GetInstance().Update();
    return next;
}

void StageSelect::Draw(TitleParent& parent) {
    TitleWorld::GetInstance().Draw();
    DrawVersion();
    if (BulletHole* toy = parent.GetTitleToy()) toy->Draw(0, 0, 0);
    MenuButtonList::GetInstance().DrawAll();
    // The fade is drawn before the cursor, which therefore stays visible on the darkening screen.
    DrawSceneFade();
    DrawCursor();
}
