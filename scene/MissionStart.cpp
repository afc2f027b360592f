// The mission intro.
#include "scene/MissionStart.h"

#include <algorithm>
#include <cmath>

#include "combat/interfaces/GameInfo.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "platform/math/Matrix.h"
#include "scene/GameWorld.h"
#include "scene/Play.h"

namespace {

// With a 1280-wide screen the offset is 20 after 63 updates and 0 in the 64th, which is the first
// one to reach Pulse.
constexpr int kStripSlide = 20;
constexpr int kStripY = 520;
constexpr int kStripHeight = 130;
constexpr int kStripMaxAlpha = 120;
constexpr int kBandGrowth = 5;
// The latch level has to lie below 255: the peak falls between two steps and is cut to 254, so a
// test for 255 would not be met and the intro would not end.
constexpr int kLatchAlpha = 250;
constexpr float kPulseRate = 0.02f;
// The pulse lasts 157 updates, so at most 52 bytes are typed before Play takes over.
constexpr int kFramesPerTypedByte = 3;

}  // namespace

MissionStart::MissionStart() {
    const plat::Size screen = BackBufferSize();
    ResourceManager& resources = ResourceManager::GetInstance();
    bannerTexture_ = resources.GetTexture("data/UI/MissionStart02.png");
    bannerRect_ = ScreenRect{screen.width / 2 - 200, screen.height / 2 - 50, 400, 100};
    bandTexture_ = resources.GetTexture("data/effect/Mono_Type03.png");
    bandRect_ = ScreenRect{screen.width / 2, screen.height / 2 - 5, 0, 10};
    stripTexture_ = resources.GetTexture("data/effect/Mono_Type01.png");
    stripRect_ = ScreenRect{0, kStripY, screen.width, kStripHeight};
    stripOffset_ = screen.width;
    missionText_ = GameInfo::GetInstance().missionText;
    fade_ = std::make_shared<FadeOut>(100, 0, 255);
    CentreSystemCursor();
}

MissionStart::~MissionStart() = default;

SceneBase* MissionStart::Update(GameParent&) {
    GameWorld::GetInstance().Update();
    // The fade runs ahead of the early return below, so the black clears while the strip is still
    // sliding.
    fade_->Update();
    stripOffset_ -= kStripSlide;
    // The strip slides in from the right edge before anything else moves.
    if (stripOffset_ > 0) return this;
    Pulse();
    TypeNextByte();
    // The band's alpha stays at 255 until the latch is set, so this cannot end the intro while the
    // banner is still faint on its way up.
    if (bandAlpha_ >= 1) return this;
    bannerAlpha_ = 0;
    return new Play;
}

void MissionStart::Pulse() {
    ++pulseCounter_;
    bandGrowth_ += kBandGrowth;
    ++bannerGrowth_;
    // Update takes another 20 off the offset every time; without this reset the strip would slide
    // on past the left edge.
    stripOffset_ = 0;
    const float phase = static_cast<float>(pulseCounter_) * kPulseRate;
    bannerAlpha_ = static_cast<std::int32_t>(std::sin(static_cast<double>(phase)) * 255.0);
    // The latch is set at pulse 69, where sin(1.38) * 255 gives 250, and it is not cleared again.
    // The band then copies the banner's alpha up to 254 and down to 0 at pulse 157.
    if (bannerAlpha_ >= kLatchAlpha) pulseLatch_ = 1;
    // Once the banner has peaked, the band and the strip fade out with it.
    if (pulseLatch_) {
        bandAlpha_ = bannerAlpha_;
        stripAlpha_ = bannerAlpha_;
    }
}

void MissionStart::TypeNextByte() {
    ++typingCounter_;
    if (typingCounter_ % kFramesPerTypedByte != 0) return;
    if (static_cast<std::size_t>(typedLength_) >= missionText_.size()) return;
    typedText_.push_back(missionText_[static_cast<std::size_t>(typedLength_)]);
    ++typedLength_;
}

void MissionStart::Draw(GameParent&) {
    GameWorld::GetInstance().Draw();
    DrawSceneFade();
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    // The band grows by 5 on each side per pulse, so at pulse 128 it spans x = 640 - 640 = 0 to
    // 1280.
    sprites.DrawSprite(bandTexture_, bandRect_.x - bandGrowth_, bandRect_.y, bandRect_.width + 2 * bandGrowth_,
                       bandRect_.height, ScreenColor(bandAlpha_, 255, 255, 255));
    sprites.DrawSprite(bannerTexture_, bannerRect_.x - bannerGrowth_, bannerRect_.y - bannerGrowth_ / 2,
                       bannerRect_.width + 2 * bannerGrowth_, bannerRect_.height + bannerGrowth_,
                       ScreenColor(bannerAlpha_, 255, 255, 255));
    // The cap keeps the strip at 120 while the latched alpha is higher, so it starts to dim only
    // when the banner falls below 120.
    sprites.DrawSprite(stripTexture_, stripRect_.x + stripOffset_, stripRect_.y, stripRect_.width, stripRect_.height,
                       ScreenColor(std::min(stripAlpha_, kStripMaxAlpha), 0, 0, 0));
    const plat::Size screen = BackBufferSize();
    // The whole text's length places the line, so it stays put while it is typed.
    const float textX = static_cast<float>(screen.width / 2 - 15 * static_cast<int>(missionText_.size()) + 60);
    const float textY = static_cast<float>(screen.height / 2 + 200);
    const plat::Matrix transform = plat::MatrixScaling(1.6f, 1.6f, 0.0f) * plat::MatrixTranslation(textX, textY, 0.0f);
    // The text takes the banner's alpha, so it brightens and vanishes with it.
    sprites.DrawText(ScreenColor(bannerAlpha_, 255, 255, 0), transform, typedText_);
}
