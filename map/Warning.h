// Warning: the banner before stage 2's boss. Black bands slide in at the top and bottom of the screen, the whole
// picture is tinted red, a pulsing caption crosses the middle between two edge strips whose hazard patterns
// scroll in opposite directions, and an alarm sounds at the first update and every 58 updates after it. The
// banner fades in over 40 updates, holds until its pulse counter reaches 175, fades out over 40 more and then
// reports that it has run its course (the 172nd update); the stage lets it go in that frame.
//
// Textures and the sound belong to the resource cache. Made, updated and drawn on the main thread.
#pragma once

#include "engine/graphics/Texture.h"

#include <cstdint>
#include <memory>

class Fade;
enum class FadeState : int;
class Sound;

class Warning {
public:
    enum class Phase { FadingIn, Holding, FadingOut, Ended };
    // A screen rectangle in back-buffer pixels.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    static constexpr int kCaptionHeight = 150;
    static constexpr int kEdgeHeight = 70;
    static constexpr int kBandHeight = 80;
    static constexpr int kBandStep = 2;
    static constexpr std::int16_t kEdgeAlphaStep = 5;
    static constexpr int kFadeFrames = 40;
    static constexpr int kTintAlpha = 128;
    static constexpr std::int32_t kFirstPulse = 45;
    static constexpr std::int32_t kHoldUntilPulse = 175;
    static constexpr std::int32_t kSoundInterval = 58;
    static constexpr float kPulseRate = 0.11f;

    // The caption "data/UI/WarningString.png", the edge pattern "data/UI/WarningEdge.png", the band texel of
    // "data/effect/Mono_Type01.png", the alarm "data/Sound/SE/Warning.wav" (one copy, not positional), the layout
    // from the back-buffer size, and the fade-in started.
    Warning();
    ~Warning();
    Warning(const Warning&) = delete;
    Warning& operator=(const Warning&) = delete;

    // One update: 1 when the banner has run its course (nothing else happens then), else 0.
    int Update();
    // The bands, the red tint, the caption and the two edge strips, in that order.
    void Draw();

    Phase GetPhase() const;
    // The red tint's alpha: the fade's.
    float GetTintAlpha() const;
    std::int16_t GetTextAlpha() const { return textAlpha_; }
    std::int16_t GetEdgeAlpha() const { return edgeAlpha_; }
    std::int32_t GetPulseCounter() const { return pulseCounter_; }
    // How much of each 80-pixel band is still hidden, 0 to 80.
    std::int32_t GetBandGap() const { return bandGap_; }
    const Area& GetTextArea() const { return textArea_; }
    const Area& GetEdgeArea() const { return edgeArea_; }

private:
    void ActOnFade(FadeState state);
    void DrawBands(int width, int height);
    void DrawEdgeStrips(int width);

    Texture* textTexture_;  // resource cache; null when it did not load (then not drawn)
    Texture* edgeTexture_;
    Area textArea_;  // the caption band, centred vertically
    Area edgeArea_;  // the upper edge strip, directly above the caption
    std::int16_t textAlpha_ = 0;
    std::int16_t edgeAlpha_ = 0;
    std::int32_t pulseCounter_ = kFirstPulse;
    Texture* bandTexture_;  // one texel of it is stretched over the bands
    std::int32_t bandGap_ = kBandHeight;
    Sound* sound_;  // resource cache; null when it did not load
    std::shared_ptr<Fade> fade_;
};
