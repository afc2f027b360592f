// The loading screen.
#include "scene/NowLoading.h"

#include <cmath>

#include "engine/graphics/SpriteQueue.h"
#include "engine/input/Utility.h"
#include "scene/ScreenLayout.h"

// Animates and draws the loading screen from two counters that Update advances and Draw turns into
// a sheet cell and an alpha. The bullet-hole toy is updated and drawn along with them.
NowLoading::NowLoading() : toy_(std::make_shared<BulletHole>()) {
    iconSheet_.Load("data/UI/NowLoading.png", false);
    caption_.Load("data/UI/NowLoadingText.png", true);
    toy_->GetShotSound().SetVolume(kToyVolume);
    cursor_.Load("data/UI/Alignment.png", true);
}

void NowLoading::Update() {
    iconFrame_ = (iconFrame_ + 1) % kIconFrames;
    // The product in single precision, the sine in double.
    const float phase = static_cast<float>(pulseCounter_) * 0.08f;
    // Starts at 180 and takes about 79 updates per swing, since 2 pi / 0.08 is 78.5.
    alpha_ = static_cast<int>(std::sin(static_cast<double>(phase)) * 70 + 180);
    ++pulseCounter_;
    toy_->Update();
}

void NowLoading::Draw() {
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    const plat::Color color = ScreenColor(alpha_, red_, green_, blue_);
    // Integer division holds a cell for five frames: frame 39 gives cell 7, left edge 448.
    const std::int32_t left = (iconFrame_ / kFramesPerCell) * kCellSize;
    sprites.DrawSpriteRect(&iconSheet_, plat::Rect{left, 0, left + kCellSize, kCellSize}, 820, 625, 60, 60, color);
    sprites.DrawSprite(&caption_, 890, 630, 350, 50, color);
    toy_->Draw(255, 255, 255);
    const plat::Point mouse = Utility::GetInstance().GetMousePosition();
    cursorRect_.x = mouse.x - kCursorSize / 2;
    cursorRect_.y = mouse.y - kCursorSize / 2;
    sprites.DrawSprite(&cursor_, cursorRect_.x, cursorRect_.y, cursorRect_.width, cursorRect_.height, kOpaqueWhite);
}
