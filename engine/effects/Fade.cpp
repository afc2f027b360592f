// The screen fades and the one way they are drawn.
#include "engine/effects/Fade.h"

#include <cstdlib>

#include "engine/graphics/GraphicsManager.h"
#include "engine/resource/ResourceManager.h"
#include "engine/graphics/SpriteQueue.h"

Fade::Fade(int frames, int target, int start)
    : texture_(ResourceManager::GetInstance().GetTexture("data/effect/Mono_Type01.png")),
      alpha_(static_cast<float>(start)),
      step_(RampStep(frames, target, start)),
      target_(target) {}

// The step is never negative; the direction comes from the caller, which adds it or subtracts it.
// From 0 to 255 in 60 frames it is 4.25.
float RampStep(int frames, int target, int start) {
    return static_cast<float>(std::abs(target - start)) / static_cast<float>(frames);
}

// Truncation means a sum that rounding leaves at 254.99 needs one more update to reach 255. A
// finished ramp may be updated again: it overshoots by a step and is clamped back to the target.
FadeState RampAlphaUp(float& alpha, float step, int target, FadeState& state) {
    alpha += step;
    if (static_cast<int>(alpha) >= target) {
        alpha = static_cast<float>(target);
        state = FadeState::kFadedIn;
        return state;
    }
    return FadeState::kFadingIn;
}

FadeState FadeIn::Update() { return RampAlphaUp(alpha_, step_, target_, state_); }

FadeState FadeOut::Update() {
    alpha_ -= step_;
    // Compares the untruncated alpha, so a remainder of 0.5 above a target of 0 still counts as
    // fading.
    if (alpha_ <= static_cast<float>(target_)) {
        alpha_ = static_cast<float>(target_);
        state_ = FadeState::kFadedOut;
        return state_;
    }
    return FadeState::kFadingOut;
}

void DrawFade(const Fade& fade, plat::Color rgb) {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    // An alpha of 127.5 is cut to 127 and becomes 0x7F000000. The caller's own top byte is masked
    // off below so that it cannot mix with the fade's alpha.
    const plat::Color alpha = static_cast<plat::Color>(static_cast<int>(fade.GetAlpha())) << 24;
    SpriteQueue::GetInstance().DrawSpriteRect(fade.GetTexture(), plat::Rect{1, 1, 2, 2}, 0, 0,
                                              static_cast<int>(present.backBufferWidth),
                                              static_cast<int>(present.backBufferHeight), alpha | (rgb & 0xFFFFFF));
}
