// The static-noise overlays.
#include "engine/effects/SnowNoise.h"

#include <cmath>

#include "engine/effects/Fade.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/resource/ResourceManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "platform/os/Random.h"

namespace {

int BackBufferWidth() {
    return static_cast<int>(GraphicsManager::GetInstance().GetPresentParameters().backBufferWidth);
}
int BackBufferHeight() {
    return static_cast<int>(GraphicsManager::GetInstance().GetPresentParameters().backBufferHeight);
}

}  // namespace

SnowNoise::SnowNoise()
    : barTexture_(ResourceManager::GetInstance().GetTexture("data/effect/Mono_Type01.png")),
      screenHeight_(BackBufferHeight()),
      noiseTexture_(ResourceManager::GetInstance().GetTexture("data/effect/SnowNoise02.jpg")) {}

// With a back buffer 1280 wide, x falls in 0..3839, so the bar starts on screen in only about one
// roll in three and seems to flash. The guard matters because a modulo by a zero width is
// undefined.
void SnowNoise::RerollBar() {
    const int range = 3 * BackBufferWidth();
    barX_ = range > 0 ? plat::Random() % range : 0;
    barWidth_ = plat::Random() % 20;
    barGrey_ = plat::Random() % 255;
    barAlpha_ = plat::Random() % 200;
}

void SnowNoise::Draw() {
    SpriteQueue& queue = SpriteQueue::GetInstance();
    // A missing noise image (or one under 2x2) has no half-size window: its sprite is queued without one and
    // draws nothing, instead of reading through a null texture or dividing by zero.
    const int w = noiseTexture_ ? static_cast<int>(noiseTexture_->imageInfo.width) / 2 : 0;
    const int h = noiseTexture_ ? static_cast<int>(noiseTexture_->imageInfo.height) / 2 : 0;
    // The origin stays below half the image size, so the window can't run past the edge: for a
    // 512-wide image w is 256, x0 is at most 255 and the right edge at most 511.
    const int x0 = w > 0 ? plat::Random() % w : 0;
    const int y0 = h > 0 ? plat::Random() % h : 0;
    // The alpha is cut to an integer and then moved to the top byte, so it must stay within
    // 0..255; 40.7 becomes 40 and gives 0x28FFFFFF.
    const plat::Color noiseAlpha = static_cast<plat::Color>(static_cast<int>(alpha_)) << 24;
    queue.DrawSpriteRect(w > 0 && h > 0 ? noiseTexture_ : nullptr, plat::Rect{x0, y0, x0 + w, y0 + h}, 0, 0,
                         BackBufferWidth(), BackBufferHeight(), noiseAlpha | 0xFFFFFF);
    const plat::Color grey = static_cast<plat::Color>(barGrey_);
    queue.DrawSpriteRect(barTexture_, plat::Rect{1, 1, 2, 2}, barX_ + barAreaX_, barAreaY_, barWidth_ + barAreaWidth_,
                         screenHeight_, plat::MakeArgb(static_cast<unsigned>(barAlpha_), grey, grey, grey));
}

// The target comes before the start in the parameter list, so swapped arguments would still
// compile.
SnowNoise_FadeIn::SnowNoise_FadeIn(int frames, int to, int from) {
    alpha_ = static_cast<float>(from);
    target_ = to;
    step_ = RampStep(frames, to, from);
    state_ = FadeState::kFadingIn;
}

FadeState SnowNoise_FadeIn::Update() {
    RerollBar();
    return RampAlphaUp(alpha_, step_, target_, state_);
}

SnowNoise_EaseIn::SnowNoise_EaseIn() : easeStep_(1.0f / 1300.0f) {
    alpha_ = 0.0f;
    target_ = 255;
    state_ = FadeState::kFadingIn;
}

FadeState SnowNoise_EaseIn::Update() {
    RerollBar();
    t_ += easeStep_;
    // The seventh power holds the curve near its start for most of the ramp: t = 0.5 gives about
    // 41.7, t = 0.9 about 143.
    alpha_ = static_cast<float>(std::pow(static_cast<double>(t_), static_cast<double>(exponent_)) *
                                    static_cast<double>(255 - startAlpha_) +
                                static_cast<double>(startAlpha_));
    // t_ keeps growing after the end, so later updates land here again; the clamp keeps the alpha
    // within the byte that Draw shifts.
    if (static_cast<int>(alpha_) >= 255) {
        alpha_ = 255.0f;
        state_ = FadeState::kFadedIn;
        return state_;
    }
    return FadeState::kFadingIn;
}
