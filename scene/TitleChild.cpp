// The title side's child base and what its menu screens share.
#include "scene/TitleChild.h"

#include <cstddef>

#include "engine/core/ApplicationState.h"
#include "engine/core/ShowMessage.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/input/Input.h"
#include "engine/input/Utility.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "platform/math/Matrix.h"
#include "platform/os/KeyState.h"
#include "scene/MenuButtonList.h"
#include "scene/StageSelect.h"
#include "scene/TitleMenuButton.h"

// Supplies what the title-side screens have in common: button clicks, the change of scene, the
// fade and the cursor. RefreshMouse has to run before RunButtonPass and DrawCursor, which use the
// stored position. Dying buttons write nextSceneId_, which CreateNextScene reads without
// resetting, so calling it again repeats its effect.
TitleChild::TitleChild() : cursorTexture_(ResourceManager::GetInstance().GetTexture("data/UI/Alignment.png")) {}

TitleChild::~TitleChild() = default;

void TitleChild::CreateNextScene(SceneBase*& next) {
    switch (nextSceneId_) {
        case NextScene::kNone:
        case NextScene::kReserved: return;
        case NextScene::kStageSelect: next = new StageSelect; return;
        case NextScene::kGame: fade_ = std::make_shared<FadeIn>(100, 255, 0); return;
        default: ShowMessage(ApplicationState::GetInstance().GetWindow(), "CreateNextScene Error"); return;
    }
}

void TitleChild::RefreshMouse() { mouse_ = Utility::GetInstance().GetMousePosition(); }

bool TitleChild::RunButtonPass(std::int32_t& decided, const std::function<void()>& whileDecided) {
    MenuButtonList& list = MenuButtonList::GetInstance();
    const int left = Input::GetKey(plat::key::kLeftButton);
    const std::size_t atStart = list.Count();
    // The bound stays at the starting count while removals shorten the list, hence the null checks
    // on Get(i). If the first of two buttons dies at i = 0, the second moves to place 0 and gets
    // its next fade step in the following frame.
    for (std::size_t i = 0; i < atStart; ++i) {
        if (decided) {
            if (MenuButtonBase* button = list.Get(i)) {
                button->Update();
                if (auto* titleButton = dynamic_cast<TitleMenuButton*>(button); titleButton && !titleButton->IsAlive())
                    list.Remove(i);
            }
            if (whileDecided) whileDecided();
        }
        // Fetched again because the button updated above may have been removed.
        MenuButtonBase* button = list.Get(i);
        if (!button || !IsOver(button->GetRect(), mouse_)) continue;
        button->Highlight();
        if (left == Input::kPressed) {
            button->SetDecided();
            if (Sound* click = list.GetClickSound()) click->Play(0, plat::Vec3{});
            // Takes effect within this loop: after a click on the second of three buttons, the
            // third already fades in this frame and the first two start in the next.
            decided = 1;
        }
    }
    return atStart == 0;
}

void TitleChild::DrawSceneFade() const {
    if (fade_) DrawFade(*fade_);
}

void TitleChild::DrawCursor() {
    // Centres the cursor on the mouse: x = 100 gives 100 - 20 = 80.
    cursorRect_.x = mouse_.x - kCursorSize / 2;
    cursorRect_.y = mouse_.y - kCursorSize / 2;
    SpriteQueue::GetInstance().DrawSprite(cursorTexture_, cursorRect_.x, cursorRect_.y, cursorRect_.width,
                                          cursorRect_.height, kOpaqueWhite);
}

void DrawVersion() {
    // Scaling comes first, so the offset stays at 1100, 650; in the other order it would grow to
    // 1650, 975.
    const plat::Matrix transform =
        plat::MatrixScaling(1.5f, 1.5f, 0.0f) * plat::MatrixTranslation(1100.0f, 650.0f, 0.0f);
    SpriteQueue::GetInstance().DrawText(kOpaqueWhite, transform, "ver 1.01");
}
