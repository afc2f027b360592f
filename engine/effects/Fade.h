// Fade, FadeIn, FadeOut: the plain screen fades of the scene transitions and the boss warning banner. The alpha
// ramps once per update toward its target; the update returns a FadeState that the owner polls.
// A finished fade keeps returning its end code and holds its alpha at the target. Fades have no draw operation
// of their own: every owner draws them the same way, with DrawFade below. Made with std::make_shared by their
// owners; main thread only.
#pragma once

#include "engine/graphics/Texture.h"
#include "platform/gfx/GfxTypes.h"

// What a fade's or noise overlay's update reports and GetState reads back; the numbers are the ones the
// scenario dump shows.
enum class FadeState : int {
    kFadingIn = 0,   // a FadeIn or a noise overlay still ramping (the first state of both)
    kFadingOut = 1,  // a FadeOut still ramping (its first state)
    kFadedIn = 2,    // a FadeIn or a noise overlay at its target
    kFadedOut = 3,   // a FadeOut at its target
};

class Fade {
public:
    virtual FadeState Update() = 0;

    float GetAlpha() const { return alpha_; }
    FadeState GetState() const { return state_; }
    // "data/effect/Mono_Type01.png" from the resource cache (null when it did not load).
    Texture* GetTexture() const { return texture_; }

protected:
    // step = |target - start| / frames; frames is at least 1.
    Fade(int frames, int target, int start);
    ~Fade() = default;

    Texture* texture_;
    float alpha_;
    float step_;
    int target_;
    FadeState state_ = FadeState::kFadingIn;
};

class FadeIn final : public Fade {
public:
    FadeIn(int frames, int target, int start) : Fade(frames, target, start) { state_ = FadeState::kFadingIn; }
    // alpha += step; ends (kFadedIn) once the alpha truncated to an integer reaches the target.
    FadeState Update() override;
};

class FadeOut final : public Fade {
public:
    FadeOut(int frames, int target, int start) : Fade(frames, target, start) { state_ = FadeState::kFadingOut; }
    // alpha -= step; ends (kFadedOut) once the alpha is at or below the target.
    FadeState Update() override;
};

// The alpha change per update of a ramp from `start` to `target` in `frames` updates: |target - start| / frames.
float RampStep(int frames, int target, int start);

// The fade-in ramp that screen fades and noise overlays share: alpha += step; once the alpha truncated to an
// integer reaches the target, alpha = target and state = kFadedIn. Returns the state (kFadingIn or kFadedIn).
FadeState RampAlphaUp(float& alpha, float step, int target, FadeState& state);

// How every owner draws a fade: the texture's one-texel rectangle (1, 1)-(2, 2) stretched over the whole back
// buffer, in the colour `rgb` (black for the scene fades) with the integer part of the fade's alpha.
void DrawFade(const Fade& fade, plat::Color rgb = 0x000000);
