// The pause screen.
#include "scene/Pause.h"

#include <map>

#include "combat/interfaces/GameInfo.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/input/Input.h"
#include "engine/input/Utility.h"
#include "engine/resource/ResourceManager.h"
#include "platform/math/Matrix.h"
#include "platform/os/KeyState.h"
#include "scene/GameWorld.h"
#include "scene/Play.h"
#include "scene/TitleParent.h"

namespace {

// Pixels that zoom_ loses per update. DrawPanel insets the panel by zoom_ at the left and right
// and by half of it above and below.
constexpr int kZoomStep = 30;
// HoverColor takes this off green and blue: 255 - 255 = 0 leaves pure red, while a hover of 0
// keeps white.
constexpr int kHovered = 255;

// The stage's picture, or null for a stage that has none.
Texture* MissionPicture(const std::string& stageKey) {
    // Built on the first call and then kept. A stage key outside the map yields null, and Draw
    // then leaves the picture out.
    static const std::map<std::string, std::string> pictures{
        {"stage01", "data/UI/Mission01.png"},
        {"stage02", "data/UI/Mission02.png"},
        {"stage03", "data/UI/Mission03.png"},
    };
    const auto found = pictures.find(stageKey);
    return found == pictures.end() ? nullptr : ResourceManager::GetInstance().GetTexture(found->second);
}

// White, or red while hovered.
plat::Color HoverColor(std::int32_t hover) { return ScreenColor(255, 255, 255 - hover, 255 - hover); }

bool LeftButtonPressed() { return Input::GetKey(plat::key::kLeftButton) == Input::kPressed; }

}  // namespace

// The textures are borrowed from the resource cache, so the destructor frees none of them. Most
// rectangles follow the back-buffer width: at 1280 the centre is 640 and the resume button spans x
// 490 to 790. Yes and No stand at fixed pixel positions.
Pause::Pause() : clickSound_(GetClickSound()) {
    const plat::Size screen = BackBufferSize();
    const int centre = screen.width / 2;
    ResourceManager& resources = ResourceManager::GetInstance();
    const GameInfo& info = GameInfo::GetInstance();
    picture_ = MissionPicture(info.stageKey);
    pictureRect_ = ScreenRect{centre - 200, 40, 400, 80};
    resume_ = Button{resources.GetTexture("data/UI/Pause_PlayButton.png"), ScreenRect{centre - 150, 300, 300, 100}};
    title_ = Button{resources.GetTexture("data/UI/Pause_TitleButton.png"), ScreenRect{centre - 150, 450, 300, 100}};
    panelTexture_ = resources.GetTexture("data/UI/BackToTitle.png");
    panelRect_ = ScreenRect{centre - 350, screen.height / 2 - 200, 700, 400};
    yesNoTexture_ = resources.GetTexture("data/UI/Yes_No.png");
    // Without the texture there is no image rectangle to read, and yesNoImage_ stays all zero.
    if (yesNoTexture_) yesNoImage_ = yesNoTexture_->rect;
    yes_ = Button{yesNoTexture_, ScreenRect{360, 420, 230, 100}};
    no_ = Button{yesNoTexture_, ScreenRect{690, 420, 230, 100}};
    missionText_ = info.missionText;
    // A one-frame fade to alpha 128. Update never advances it, so the single step here must bring
    // it to its final darkness before the first draw.
    dim_ = std::make_shared<FadeIn>(1, 128, 0);
    dim_->Update();
}

Pause::~Pause() = default;

SceneBase* Pause::Update(GameParent&) {
    ConfirmQuitOnEscape();
    // While the screen fades to black nothing else reacts.
    if (fade_) {
        // The new TitleParent is passed up to the main loop, and this scene stays alive until the
        // GameParent is deleted.
        if (fade_->Update() == FadeState::kFadedIn) return new TitleParent;
        return this;
    }
    const plat::Point mouse = Utility::GetInstance().GetMousePosition();
    // Cleared before the tests, so that a button the mouse has left turns white again. The exit
    // fade returns above this line, so Yes stays red while the screen darkens.
    resume_.hover = title_.hover = yes_.hover = no_.hover = 0;
    // The open panel shuts these two buttons off because their areas overlap its answers: at a
    // width of 1280 the point (550, 480) lies in both the title button and Yes.
    if (!panelOpen_) {
        if (IsOver(resume_.rect, mouse)) {
            resume_.hover = kHovered;
            if (LeftButtonPressed()) {
                auto* play = new Play;
                PlayClick(clickSound_);
                return play;
            }
        } else if (IsOver(title_.rect, mouse)) {
            title_.hover = kHovered;
            if (LeftButtonPressed()) {
                // UpdateConfirm still runs in this same update and takes zoom_ from 350 to 320, so
                // the panel is first drawn 60 by 80 pixels, not with zero width.
                panelOpen_ = 1;
                PlayClick(clickSound_);
            }
        }
    }
    UpdateConfirm(mouse);
    return this;
}

void Pause::UpdateConfirm(plat::Point mouse) {
    if (!panelOpen_) return;
    // The panel zooms in for 12 frames (350 down to -10) before it answers.
    if (zoom_ > 0) {
        // The step from 20 to -10 returns as well. That frame already draws Yes and No, but they
        // react only from the next update on.
        zoom_ -= kZoomStep;
        return;
    }
    if (IsOver(yes_.rect, mouse)) {
        yes_.hover = kHovered;
        if (LeftButtonPressed()) {
            // From the next update on, the fade branch at the top of Update takes over, so a
            // second click cannot restart the fade.
            fade_ = std::make_shared<FadeIn>(100, 255, 0);
            PlayClick(clickSound_);
        }
    } else if (IsOver(no_.rect, mouse)) {
        no_.hover = kHovered;
        if (LeftButtonPressed()) {
            panelOpen_ = 0;
            // Without this reset zoom_ would stay at -10, and the panel would reopen at full size
            // and answer at once.
            zoom_ = kPanelClosedZoom;
            PlayClick(clickSound_);
        }
    }
}

// Drawn from back to front: world, dark overlay, buttons, text and picture, panel, cursor. The
// exit fade comes last, so it covers the cursor too.
void Pause::Draw(GameParent&) {
    GameWorld::GetInstance().Draw();
    DrawFade(*dim_);
    DrawButtons();
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    const plat::Size screen = BackBufferSize();
    // Centres the text by allowing 15 pixels to each side per byte: 20 bytes at a width of 1280
    // start at 640 - 300 = 340. The cast to int keeps the subtraction signed; with size_t a long
    // text would wrap round instead of going negative.
    const float textX = static_cast<float>(screen.width / 2 - 15 * static_cast<int>(missionText_.size()));
    const plat::Matrix transform = plat::MatrixScaling(2.2f, 2.2f, 0.0f) * plat::MatrixTranslation(textX, 150.0f, 0.0f);
    sprites.DrawText(ScreenColor(255, 255, 255, 0), transform, missionText_);
    if (picture_) {
        sprites.DrawSprite(picture_, pictureRect_.x, pictureRect_.y, pictureRect_.width, pictureRect_.height,
                           kOpaqueWhite);
    }
    if (panelOpen_) DrawPanel();
    const plat::Point mouse = Utility::GetInstance().GetMousePosition();
    cursorRect_.x = mouse.x - cursorRect_.width / 2;
    cursorRect_.y = mouse.y - cursorRect_.height / 2;
    sprites.DrawSprite(cursorTexture_, cursorRect_.x, cursorRect_.y, kCursorSize, kCursorSize, kOpaqueWhite);
    DrawSceneFade();
}

void Pause::DrawButtons() const {
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    for (const Button* button : {&resume_, &title_}) {
        sprites.DrawSprite(button->texture, button->rect.x, button->rect.y, button->rect.width, button->rect.height,
                           HoverColor(button->hover));
    }
}

void Pause::DrawPanel() const {
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    const int z = zoom_;
    // The offsets are half of what the size loses, so the panel grows about its own centre. At z =
    // 200 it is 300 by 200, and at the final -10 it is 720 by 410, slightly larger than
    // panelRect_.
    sprites.DrawSprite(panelTexture_, panelRect_.x + z, panelRect_.y + z / 2, panelRect_.width - 2 * z,
                       panelRect_.height - z, kOpaqueWhite);
    if (z > 0) return;
    // One image holds both answers, Yes in the upper half and No in the lower. With top at 0 and
    // an odd height of 101, Yes gets 50 rows and No 51.
    const int half = yesNoImage_.bottom / 2;
    const plat::Rect yesHalf{yesNoImage_.left, yesNoImage_.top, yesNoImage_.right, half};
    const plat::Rect noHalf{yesNoImage_.left, yesNoImage_.top + half, yesNoImage_.right, yesNoImage_.bottom};
    sprites.DrawSpriteRect(yesNoTexture_, yesHalf, yes_.rect.x, yes_.rect.y, yes_.rect.width, yes_.rect.height,
                           HoverColor(yes_.hover));
    sprites.DrawSpriteRect(yesNoTexture_, noHalf, no_.rect.x, no_.rect.y, no_.rect.width, no_.rect.height,
                           HoverColor(no_.hover));
}
