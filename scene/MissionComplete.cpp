// The mission-complete screen.
#include "scene/MissionComplete.h"

#include <algorithm>

#include "combat/player/PlayerManager.h"
#include "engine/camera/CameraManager.h"
#include "engine/core/ApplicationState.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/input/Input.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/KeyState.h"
#include "scene/GameWorld.h"
#include "scene/TitleParent.h"

namespace {

// The slow motion lasts this many updates; the veil starts on the next one.
constexpr std::int32_t kSlowMotionUpdates = 79;
constexpr int kMissionCompCameraKind = 3;
// FollowVeil casts this to an integer before subtracting, so the grey falls by 2 in each update of
// the fade down: 255, 253, 251.
constexpr float kVeilDarkening = 2.55f;
// The product is cut to an integer each time, so the zoom really reaches 0 instead of creeping
// towards it: 729 becomes 656, and 1 becomes 0.
constexpr float kZoomShrink = 0.9f;
// The banner is opaque after 64 updates: 63 steps give 252, and the next is capped at 255.
constexpr int kBannerAlphaStep = 4;

}  // namespace

MissionComplete::MissionComplete() {
    const plat::Size screen = BackBufferSize();
    bannerTexture_ = ResourceManager::GetInstance().GetTexture("data/UI/MissionComp02.png");
    bannerRect_ = ScreenRect{screen.width / 2 - 400, screen.height / 2 - 200, 800, 400};
    // This fade stands still during the slow motion, because Update does not advance it before the
    // 80th update.
    fade_ = std::make_shared<FadeIn>(10, 255, 0);
    ApplicationState::GetInstance().SetFramePeriod(kSlowFramePeriod);
    CameraManager::GetInstance().ChangeAction(kMissionCompCameraKind);
}

MissionComplete::~MissionComplete() = default;

SceneBase* MissionComplete::Update(GameParent&) {
    GameWorld::GetInstance().Update();
    ConfirmQuitOnEscape();
    // This reads the state that the previous update left. A veil replaced in here gets its first
    // step from fade_->Update below, in the same update.
    FollowVeil();
    ++frameCounter_;
    if (frameCounter_ > kSlowMotionUpdates) {
        ApplicationState::GetInstance().SetFramePeriod(kNormalFramePeriod);
        // This branch runs in every update from the 80th on, so the "wait" action is set again
        // each time, not just once.
        PlayerManager::GetInstance().SetAction("wait");
        fade_->Update();
    }
    if (exitFade_ && exitFade_->Update() == FadeState::kFadedIn) return new TitleParent;
    return this;
}

// The veil's state, read without advancing it: the flash to white, then the fade down to a dim grey, then the
// banner, which alone takes clicks.
void MissionComplete::FollowVeil() {
    switch (fade_->GetState()) {
        case FadeState::kFadingOut: veilGrey_ -= static_cast<std::int32_t>(veilStep_); break;
        case FadeState::kFadedIn:
            fade_ = std::make_shared<FadeOut>(100, 100, 255);
            veilStep_ = kVeilDarkening;
            break;
        case FadeState::kFadedOut:
            zoom_ = static_cast<std::int32_t>(static_cast<float>(zoom_) * kZoomShrink);
            bannerAlpha_ = std::min(bannerAlpha_ + kBannerAlphaStep, 255);
            // A later click starts the fade to black again.
            if (Input::GetKey(plat::key::kLeftButton) == Input::kPressed)
                exitFade_ = std::make_shared<FadeIn>(80, 255, 0);
            break;
        default: break;
    }
}

void MissionComplete::Draw(GameParent&) {
    GameWorld::GetInstance().Draw();
    const plat::Color grey = ScreenColor(0, veilGrey_, veilGrey_, veilGrey_);
    DrawFade(*fade_, grey);
    // Moving left by the zoom and widening by twice as much keeps the banner centred. On a
    // 1280-wide screen a zoom of 1000 gives x = 240 - 1000 = -760 and width 2800, whose middle is
    // still 640.
    SpriteQueue::GetInstance().DrawSprite(bannerTexture_, bannerRect_.x - zoom_, bannerRect_.y - zoom_ / 2,
                                          bannerRect_.width + 2 * zoom_, bannerRect_.height + zoom_,
                                          ScreenColor(bannerAlpha_, 255, 255, 255));
    if (exitFade_) DrawFade(*exitFade_);
}
