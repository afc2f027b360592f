// NowLoading: the loading screen that the ready scenes show while their world loads on the loading thread: a
// turning tyre icon and a pulsing red caption in the lower right, the game's own cursor, and the bullet-hole
// toy, whose shots are 10 dB quieter here than the sound file. It owns its textures and its toy outright and
// takes nothing from the resource cache, which the loading thread empties and refills meanwhile. Main thread
// only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/graphics/Texture.h"
#include "scene/BulletHole.h"
#include "scene/ScreenLayout.h"

class NowLoading {
public:
    static constexpr int kIconFrames = 40;  // eight cells of the sheet, five frames each
    static constexpr int kFramesPerCell = 5;
    static constexpr int kCellSize = 64;               // texels of one cell of the icon sheet
    static constexpr std::int32_t kToyVolume = -1000;  // hundredths of a decibel
    static constexpr int kCursorSize = 40;

    // Loads "data/UI/NowLoading.png" (rounded to powers of two), "data/UI/NowLoadingText.png" and
    // "data/UI/Alignment.png" and makes the toy.
    NowLoading();

    // One frame of the animation: icon cell, caption pulse, toy.
    void Update();
    // Queues icon, caption, toy holes and cursor.
    void Draw();

    int GetIconFrame() const { return iconFrame_; }
    int GetAlpha() const { return alpha_; }
    BulletHole* GetToy() const { return toy_.get(); }

private:
    Texture iconSheet_;
    int iconFrame_ = 0;  // 0..39
    Texture caption_;
    int pulseCounter_ = 0;
    int alpha_ = 200;  // swings between 110 and 250; the tint below stays red
    int red_ = 255;
    int green_ = 55;
    int blue_ = 55;
    std::shared_ptr<BulletHole> toy_;
    Texture cursor_;
    ScreenRect cursorRect_{0, 0, kCursorSize, kCursorSize};
};
