/*
 * Moves a pair of offsets in the target's own frame through three phases. Each update advances the
 * deltas of the current phase, adds them to the bases and takes the sums through the target's
 * world matrix, so the view follows a moving target. A slide that reaches its limit loads the
 * offsets of the next phase.
 */
#include "engine/camera/ActionBossAppearance.h"

#include "engine/camera/Camera.h"
#include "platform/math/Matrix.h"

namespace {

constexpr float kFirstSideStep = 0.01f;
constexpr float kSecondSideStep = 0.02f;
constexpr float kSettleDecay = 0.9f;
// The settle has ended once the eye's offset is this short.
constexpr float kSettledLength = 0.00001f;

}  // namespace

void ActionBossAppearance::SlideAlongFirstSide() {
    eyeOffsetDelta_.z += kFirstSideStep;
    lookOffsetDelta_.z += kFirstSideStep;
    if (eyeOffsetDelta_.z < 1.0f) return;
    eyeOffsetDelta_ = {};
    lookOffsetDelta_ = {};
    eyeOffsetBase_ = {13.0f, 5.0f, -1.0f};
    lookOffsetBase_ = {0.0f, 0.0f, 4.0f};
    phase_ = 1;
}

void ActionBossAppearance::SlideAlongSecondSide() {
    eyeOffsetDelta_.z -= kSecondSideStep;
    lookOffsetDelta_.z -= kSecondSideStep;
    if (eyeOffsetDelta_.z > -2.0f) return;
    // Starts the settle with the eye at z 12 and the look-at at height -1, easing to 17 and 4.
    eyeOffsetDelta_ = {0.0f, 0.0f, -5.0f};
    lookOffsetDelta_ = {0.0f, -5.0f, 0.0f};
    eyeOffsetBase_ = {0.0f, -2.0f, 17.0f};
    lookOffsetBase_ = {0.0f, 4.0f, 0.0f};
    phase_ = 2;
}

void ActionBossAppearance::Settle(Camera& camera) {
    eyeOffsetDelta_ *= kSettleDecay;
    lookOffsetDelta_ *= kSettleDecay;
    // Testing the eye alone is enough, as both deltas start 5 long and shrink alike; that takes
    // about 125 frames.
    if (plat::Length(eyeOffsetDelta_) <= kSettledLength) camera.SetDoneFlag(1);
}

void ActionBossAppearance::Update(Camera& camera) {
    if (!target_) return;
    ParkCursor();
    // One phase a frame: the frame that ends a phase shows the next one's starting offsets.
    switch (phase_) {
        case 0: SlideAlongFirstSide(); break;
        case 1: SlideAlongSecondSide(); break;
        default: Settle(camera); break;
    }
    const plat::Matrix& boss = target_->GetWorldMatrix();
    TakeView({plat::TransformCoord(eyeOffsetBase_ + eyeOffsetDelta_, boss),
              plat::TransformCoord(lookOffsetBase_ + lookOffsetDelta_, boss)});
    ShowUpright(camera);
    camera.SetFieldOfView(60.0f);
}
