// The mission-failed screen.
#include "scene/MissionFailed.h"

#include <algorithm>

#include "engine/graphics/SpriteQueue.h"
#include "engine/input/Input.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/KeyState.h"
#include "scene/TitleParent.h"

namespace {

// The gap starts at 80 and drops below 1 after 71 updates, so the caption begins to appear in the
// 72nd.
constexpr float kGapShrink = 0.94f;
constexpr int kBarHeight = 80;
constexpr int kBarAlpha = 180;
// From 0 to the cap of 210 takes 105 updates.
constexpr int kCaptionAlphaStep = 2;
constexpr int kCaptionMaxAlpha = 210;

}  // namespace

MissionFailed::MissionFailed() {
    const plat::Size screen = BackBufferSize();
    ResourceManager& resources = ResourceManager::GetInstance();
    barTexture_ = resources.GetTexture("data/effect/Mono_Type01.png");
    // The bars are stored with height 0; DrawBars works out the real height from the gap.
    topBar_ = ScreenRect{0, 0, screen.width, 0};
    bottomBar_ = ScreenRect{0, screen.height, screen.width, 0};
    captionTexture_ = resources.GetTexture("data/UI/MissionFailed03.png");
    captionRect_ = ScreenRect{screen.width / 2 - 275, screen.height / 2 - 150, 550, 300};
    darkVeil_ = std::make_shared<FadeIn>(70, 130, 0);
    noise_ = std::make_shared<SnowNoise_FadeIn>(1, 255, 0);
    // The noise fade is one frame long, so this step completes it before the first Draw.
    noise_->Update();
}

MissionFailed::~MissionFailed() = default;

SceneBase* MissionFailed::Update(GameParent&) {
    ConfirmQuitOnEscape();
    // The bars close in first; the caption fades up once they have.
    if (gap_ < 1.0f) {
        captionAlpha_ = std::min(captionAlpha_ + kCaptionAlphaStep, kCaptionMaxAlpha);
    } else {
        gap_ *= kGapShrink;
    }
    // The empty fade_ doubles as the "not clicked yet" flag. Once a click has made the fade,
    // further clicks are not read and cannot restart it. Its first step comes in the update after
    // the click.
    if (fade_) {
        if (fade_->Update() == FadeState::kFadedIn) return new TitleParent;
    } else if (Input::GetKey(plat::key::kLeftButton) == Input::kPressed) {
        fade_ = std::make_shared<FadeIn>(80, 255, 0);
    }
    darkVeil_->Update();
    noise_->Update();
    return this;
}

void MissionFailed::Draw(GameParent&) {
    noise_->Draw();
    DrawFade(*darkVeil_);
    DrawBars();
    SpriteQueue::GetInstance().DrawSprite(captionTexture_, captionRect_.x, captionRect_.y, captionRect_.width,
                                          captionRect_.height, ScreenColor(captionAlpha_, 255, 255, 255));
    DrawSceneFade();
}

void MissionFailed::DrawBars() const {
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    // The gap is the part of the bar still missing. At 30 both bars are 50 high, and on a 720-high
    // screen the bottom one starts at 720 + 30 - 80 = 670, so its lower edge stays on the screen's
    // edge. Below 1 the gap is cut to 0 and the bars stand at their full 80.
    const int gap = static_cast<int>(gap_);
    const plat::Rect texel{1, 1, 2, 2};
    const plat::Color black = ScreenColor(kBarAlpha, 0, 0, 0);
    sprites.DrawSpriteRect(barTexture_, texel, topBar_.x, topBar_.y, topBar_.width, kBarHeight - gap, black);
    sprites.DrawSpriteRect(barTexture_, texel, bottomBar_.x, bottomBar_.y + gap - kBarHeight, bottomBar_.width,
                           kBarHeight - gap, black);
}
