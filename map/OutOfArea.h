// OutOfArea: the warning of a player who has driven out of the square play area. While it lives the world is
// drawn in grey (the toon shader's grey mode), a sign calling the player back pulses in the middle of the screen
// and television static grows over it: from alpha 40, slowly and then steeply, to full strength 1300 frames
// after the warning was made, when the mission fails. The map makes it in the first frame outside and drops it
// in the frame the player is back inside; leaving again makes a new one that counts from zero.
//
// Textures belong to the resource cache. Main thread only.
#pragma once

#include "engine/graphics/Texture.h"

#include <cstdint>
#include <memory>

class SnowNoise_EaseIn;

class OutOfArea {
public:
    static constexpr int kSignWidth = 550;
    static constexpr int kSignHeight = 150;
    // The sign pulses with a period of about 78.5 frames.
    static constexpr float kPulseRate = 0.08f;

    // The sign "data/UI/BackToArea03.png" centred on the back buffer, the static at its start, and the grey
    // mode switched on (when the toon shader's effect exists).
    OutOfArea();
    // Switches the grey mode off (when the effect exists).
    ~OutOfArea();
    OutOfArea(const OutOfArea&) = delete;
    OutOfArea& operator=(const OutOfArea&) = delete;

    // One frame outside: the sign's alpha, the frame count, the static. True once the static is at full
    // strength, and in every later frame.
    bool Update();
    // The static, then the sign over it.
    void Draw();

    int GetAlpha() const { return alpha_; }
    // Frames counted since the warning was made (the frames outside).
    std::int32_t GetPulseCounter() const { return pulseCounter_; }
    const SnowNoise_EaseIn& GetNoise() const { return *noise_; }

private:
    Texture* signTexture_;  // resource cache; null when it did not load
    int x_, y_;
    int width_ = kSignWidth;
    int height_ = kSignHeight;
    int alpha_ = 0;
    std::int32_t pulseCounter_ = 0;
    std::shared_ptr<SnowNoise_EaseIn> noise_;
};
