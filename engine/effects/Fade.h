// Fade, FadeIn, FadeOut: the plain screen fades of the scene transitions and the boss warning banner. The alpha
// ramps once per update toward its target; the update returns a state code that the owner polls:
//   0 FadeIn still ramping, 2 FadeIn at its target, 1 FadeOut still ramping, 3 FadeOut at its target.
// A finished fade keeps returning its end code and holds its alpha at the target. Fades have no draw operation
// of their own: every owner draws them the same way, with DrawFade below. Made with std::make_shared by their
// owners; main thread only.
#pragma once

#include "engine/graphics/Texture.h"
#include "platform/gfx/GfxTypes.h"

class Fade {
public:
    virtual int Update() = 0;

    float GetAlpha() const { return alpha_; }
    int GetState() const { return state_; }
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
    int state_ = 0;
};

class FadeIn final : public Fade {
public:
    FadeIn(int frames, int target, int start) : Fade(frames, target, start) { state_ = 0; }
    // alpha += step; ends (2) once the alpha truncated to an integer reaches the target.
    int Update() override;
};

class FadeOut final : public Fade {
public:
    FadeOut(int frames, int target, int start) : Fade(frames, target, start) { state_ = 1; }
    // alpha -= step; ends (3) once the alpha is at or below the target.
    int Update() override;
};

// The alpha change per update of a ramp from `start` to `target` in `frames` updates: |target - start| / frames.
float RampStep(int frames, int target, int start);

// The fade-in ramp that screen fades and noise overlays share: alpha += step; once the alpha truncated to an
// integer reaches the target, alpha = target and state = 2. Returns the state code (0 or 2).
int RampAlphaUp(float& alpha, float step, int target, int& state);

// How every owner draws a fade: the texture's one-texel rectangle (1, 1)-(2, 2) stretched over the whole back
// buffer, in the colour `rgb` (black for the scene fades) with the integer part of the fade's alpha.
void DrawFade(const Fade& fade, plat::Color rgb = 0x000000);
