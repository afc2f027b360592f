// SnowNoise, SnowNoise_FadeIn, SnowNoise_EaseIn: the television-static overlay of the player's destruction,
// the mission-failed screen and the out-of-area warning. Each update first re-rolls a vertical grey bar at
// random, then ramps the noise alpha; it returns kFadingIn while ramping and kFadedIn once at full strength. Draw queues the
// noise (a random half-size window of the noise image stretched over the screen, so it flickers) and the bar.
// Made with std::make_shared by their owners; main thread only.
#pragma once

#include "engine/effects/Fade.h"
#include "engine/graphics/Texture.h"

class SnowNoise {
public:
    virtual FadeState Update() = 0;
    void Draw();

    float GetAlpha() const { return alpha_; }
    FadeState GetState() const { return state_; }

protected:
    // Noise "data/effect/SnowNoise02.jpg" and bar "data/effect/Mono_Type01.png" from the resource cache; the
    // screen height is the back buffer's.
    SnowNoise();
    ~SnowNoise() = default;
    // Four draws in order: bar x (0 .. 3 screen widths), width (0..19), grey (0..254), alpha (0..199).
    void RerollBar();

    Texture* barTexture_;
    int barAreaX_ = 0, barAreaY_ = 0, barAreaWidth_ = 0;
    int screenHeight_;
    int barX_ = 0, barWidth_ = 0, barGrey_ = 0, barAlpha_ = 0;
    Texture* noiseTexture_;
    float alpha_ = 0.0f;
    float step_ = 0.0f;
    int target_ = 0;
    FadeState state_ = FadeState::kFadingIn;
};

class SnowNoise_FadeIn final : public SnowNoise {
public:
    // From alpha `from` to `to` in `frames` updates; the alpha compared truncated, as the screen fade-in.
    SnowNoise_FadeIn(int frames, int to, int from);
    FadeState Update() override;
};

class SnowNoise_EaseIn final : public SnowNoise {
public:
    // The out-of-area ramp: t grows by 1/1300 per update and alpha = t^7 x (255 - 40) + 40, so it jumps to 40,
    // rises slowly and then steeply, reaching 255 on the 1300th update.
    SnowNoise_EaseIn();
    FadeState Update() override;

private:
    float easeStep_;
    float t_ = 0.0f;
    float exponent_ = 7.0f;
    int startAlpha_ = 40;
};
