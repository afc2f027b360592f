/*
 * Keeps a resting reticle and lays two effects over it: a hit marker that ShowHit charges and
 * Update drains, and an overheat blink that Update computes from a frame counter. Both effects
 * share the one alpha value, and while overheated the blink overwrites whatever ShowHit put there.
 * Draw changes no state; it derives rectangle and colour from the fields, so the picture is that
 * of the last Update or ShowHit.
 */
#include "combat/hud/AlignmentManager.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kStrengthDecay = 10;
constexpr std::int32_t kSizeDecay = 1;
constexpr std::int32_t kAlphaDecay = 5;
constexpr float kBlinkRate = 0.1f;
constexpr float kBlinkAmplitude = 127.0f;

Texture* Load(const char* path) { return ResourceManager::GetInstance().GetTexture(path); }

}  // namespace

// The normal texture copies currentTexture_, which works because members initialise in declaration
// order and currentTexture_ is declared first.
AlignmentManager::AlignmentManager()
    : currentTexture_(Load("data/UI/Alignment.png")),
      normalTexture_(currentTexture_),
      overheatTexture_(Load("data/UI/AlignmentOverHeat.png")),
      captionTexture_(Load("data/UI/OverHeatTxt.png")) {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    const auto width = static_cast<std::int32_t>(present.backBufferWidth);
    const auto height = static_cast<std::int32_t>(present.backBufferHeight);
    rect_ = {width / 2 - kSize / 2, height / 2 - kSize / 2, kSize, kSize};
    captionRect_ = {width / 2 - kCaptionWidth / 2, rect_.y - kCaptionHeight, kCaptionWidth, kCaptionHeight};
}

void AlignmentManager::Update(bool overheated) {
    // Stored before the visibility test, so the overheated flag stays current even while the
    // reticle is hidden.
    overheat_ = overheated ? 1 : 0;
    if (visible_ == 0) return;
    // Without a new hit, a full strength of 255 is gone after 26 updates and a full size of 17
    // after 17.
    hitStrength_ = std::max(hitStrength_ - kStrengthDecay, 0);
    hitSize_ = std::max(hitSize_ - kSizeDecay, 0);
    if (overheat_ == 0) {
        blinkCounter_ = 0;
        // The floor also ends a blink at once: an alpha of 40 left by the overheat jumps straight
        // to 130.
        alpha_ = std::max(alpha_ - kAlphaDecay, kRestAlpha);
        currentTexture_ = normalTexture_;
        return;
    }
    ++blinkCounter_;
    // The sine is shifted to swing between 0 and 254, never negative; one blink takes about 63
    // updates, and the first frame gives 139.
    alpha_ = static_cast<std::int32_t>(std::sin(static_cast<float>(blinkCounter_) * kBlinkRate) * kBlinkAmplitude +
                                       kBlinkAmplitude);
    currentTexture_ = overheatTexture_;
}

void AlignmentManager::ShowHit() {
    alpha_ = kHitAlpha;
    hitStrength_ = kHitStrength;
    // Size accumulates while alpha and strength merely restart: quick hits from rest give 10, then
    // 17 instead of 20.
    hitSize_ = std::min(hitSize_ + kHitSizeStep, kMaxHitSize);
}

AlignmentManager::Rect AlignmentManager::GetDrawnRect() const {
    return {rect_.x - hitSize_, rect_.y - hitSize_, rect_.width + 2 * hitSize_, rect_.height + 2 * hitSize_};
}

// MakeArgb keeps the low byte of each channel: green and blue minus the strength, modulo 256.
plat::Color AlignmentManager::GetDrawnColor() const {
    return plat::MakeArgb(static_cast<unsigned>(alpha_), static_cast<unsigned>(red_),
                          static_cast<unsigned>(green_ - hitStrength_), static_cast<unsigned>(blue_ - hitStrength_));
}

void AlignmentManager::Draw() {
    if (visible_ == 0) return;
    SpriteQueue& sprites = SpriteQueue::GetInstance();
    const Rect drawn = GetDrawnRect();
    sprites.DrawSprite(currentTexture_, drawn.x, drawn.y, drawn.width, drawn.height, GetDrawnColor());
    if (overheat_ == 0) return;
    sprites.DrawSprite(captionTexture_, captionRect_.x, captionRect_.y, captionRect_.width, captionRect_.height,
                       plat::MakeArgb(static_cast<unsigned>(alpha_), 255, 255, 255));
}
