/*
 * Runs the boss banner from two clocks: the current fade, whose state drives the bands and the
 * edge alpha, and the pulse counter, which drives the caption, the alarm, the scrolling patterns
 * and the end of the hold. Update advances both and swaps the fade-in for a fade-out; Draw only
 * reads the result. The caption and upper strip are laid out once in the constructor, while the
 * bands and the tint take the back-buffer size anew at each draw.
 */
#include "map/Warning.h"

#include "engine/effects/Fade.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "map/PulseAlpha.h"

#include <algorithm>

namespace {

constexpr const char* kTextPath = "data/UI/WarningString.png";
constexpr const char* kEdgePath = "data/UI/WarningEdge.png";
constexpr const char* kBandPath = "data/effect/Mono_Type01.png";
constexpr const char* kSoundPath = "data/Sound/SE/Warning.wav";

// The one texel of the band and fade textures that is stretched over the screen.
constexpr plat::Rect kTexel{1, 1, 2, 2};
constexpr plat::Color kBandColour = plat::MakeArgb(180, 0, 0, 0);

int BackBufferWidth() {
    return static_cast<int>(GraphicsManager::GetInstance().GetPresentParameters().backBufferWidth);
}
int BackBufferHeight() {
    return static_cast<int>(GraphicsManager::GetInstance().GetPresentParameters().backBufferHeight);
}

plat::Color White(int alpha) { return plat::MakeArgb(static_cast<unsigned>(alpha), 255, 255, 255); }

}  // namespace

Warning::Warning() {
    ResourceManager& cache = ResourceManager::GetInstance();
    const int width = BackBufferWidth();
    const int height = BackBufferHeight();
    textTexture_ = cache.GetTexture(kTextPath);
    edgeTexture_ = cache.GetTexture(kEdgePath);
    // At a height of 720 the caption starts at 360 - 75 = 285 and the upper strip at 285 - 70 =
    // 215; the lower strip follows the caption at 435.
    textArea_ = {0, height / 2 - kCaptionHeight / 2, width, kCaptionHeight};
    edgeArea_ = {0, textArea_.y - kEdgeHeight, width, kEdgeHeight};
    bandTexture_ = cache.GetTexture(kBandPath);
    sound_ = cache.GetSound(1, false, kSoundPath);
    fade_ = std::make_shared<FadeIn>(kFadeFrames, kTintAlpha, 0);
}

Warning::~Warning() = default;

int Warning::Update() {
    const FadeState state = fade_->Update();
    // Leaving before the counter moves keeps the last pictured state and sounds no further alarm.
    if (state == FadeState::kFadedOut) return 1;
    ActOnFade(state);
    // The counter starts at 45, where sin(4.95) is about -0.97 and the alpha is 3, so the caption
    // begins almost invisible and swells from there.
    textAlpha_ = static_cast<std::int16_t>(PulseAlpha(pulseCounter_, kPulseRate));
    const std::int32_t pulse = pulseCounter_++;
    // Uses the count from before the increment, so the first update gives 45 - 45 = 0 and sounds
    // at once; the next alarms come at counts 103 and 161.
    if ((pulse - kFirstPulse) % kSoundInterval == 0 && sound_) sound_->Play(0, {});
    return 0;
}

void Warning::ActOnFade(FadeState state) {
    switch (state) {
        case FadeState::kFadingIn:
            // Forty steps of 2 close the 80-pixel gap while forty steps of 5 raise the edge alpha
            // to 200. Only the gap is clamped: the alpha returns to 0 because the fade-out takes
            // as many steps as the fade-in.
            bandGap_ = std::max(bandGap_ - kBandStep, 0);
            edgeAlpha_ = static_cast<std::int16_t>(edgeAlpha_ + kEdgeAlphaStep);
            break;
        case FadeState::kFadingOut:
            bandGap_ = std::min(bandGap_ + kBandStep, kBandHeight);
            edgeAlpha_ = static_cast<std::int16_t>(edgeAlpha_ - kEdgeAlphaStep);
            break;
        case FadeState::kFadedIn:
            // The new fade gets its first Update in the next call, so the bands start to withdraw
            // one update after the swap.
            if (pulseCounter_ >= kHoldUntilPulse) fade_ = std::make_shared<FadeOut>(kFadeFrames, 0, kTintAlpha);
            break;
        default: break;
    }
}

Warning::Phase Warning::GetPhase() const {
    switch (fade_->GetState()) {
        case FadeState::kFadedIn: return Phase::Holding;
        case FadeState::kFadingOut: return Phase::FadingOut;
        case FadeState::kFadedOut: return Phase::Ended;
        default: return Phase::FadingIn;
    }
}

float Warning::GetTintAlpha() const { return fade_->GetAlpha(); }

void Warning::Draw() {
    const int width = BackBufferWidth();
    const int height = BackBufferHeight();
    DrawBands(width, height);
    SpriteQueue& queue = SpriteQueue::GetInstance();
    queue.DrawSpriteRect(fade_->GetTexture(), kTexel, 0, 0, width, height,
                         plat::MakeArgb(static_cast<unsigned>(static_cast<int>(fade_->GetAlpha())), 255, 0, 0));
    queue.DrawSprite(textTexture_, textArea_.x, textArea_.y, textArea_.width, textArea_.height, White(textAlpha_));
    DrawEdgeStrips(width);
}

void Warning::DrawBands(int width, int height) {
    SpriteQueue& queue = SpriteQueue::GetInstance();
    // Both bands stay attached to their screen edge: with a gap of 30 and a height of 720, 50 rows
    // show, the lower ones from 670 to 720.
    const int shown = kBandHeight - bandGap_;
    queue.DrawSpriteRect(bandTexture_, kTexel, 0, 0, width, shown, kBandColour);
    queue.DrawSpriteRect(bandTexture_, kTexel, 0, height - kBandHeight + bandGap_, width, shown, kBandColour);
}

// The two strips show opposite halves of the pattern, moving one texel per update in opposite directions.
void Warning::DrawEdgeStrips(int width) {
    // The pattern's size is read from the texture itself, so a missing one has to be caught here.
    if (!edgeTexture_) return;
    const int patternWidth = static_cast<int>(edgeTexture_->imageInfo.width);
    const int patternHeight = static_cast<int>(edgeTexture_->imageInfo.height);
    // For a pattern 512 wide and a count of 45, the upper strip shows columns 45 to 301 and the
    // lower one 211 to 467.
    const plat::Rect upper{pulseCounter_, 0, patternWidth / 2 + pulseCounter_, patternHeight};
    const plat::Rect lower{patternWidth / 2 - pulseCounter_, 0, patternWidth - pulseCounter_, patternHeight};
    SpriteQueue& queue = SpriteQueue::GetInstance();
    queue.DrawSpriteRect(edgeTexture_, upper, edgeArea_.x, edgeArea_.y, edgeArea_.width, edgeArea_.height,
                         White(edgeAlpha_));
    queue.DrawSpriteRect(edgeTexture_, lower, 0, textArea_.y + kCaptionHeight, width, kEdgeHeight, White(edgeAlpha_));
}
