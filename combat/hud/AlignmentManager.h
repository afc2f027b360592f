// AlignmentManager: the aim reticle at the screen centre. It rests white at alpha 130; a player's hit on an
// enemy or a watch tower flashes it red at alpha 200 and swells it by up to 17 pixels on every side, and the
// flash fades over the following updates (red by 10, size by 1, alpha by 5 per update). While the player's gun
// is overheated it is drawn with its overheat image and blinks, with the overheat caption blinking above it.
// The stage scripts hide it during their camera sequences; hidden, it neither decays nor draws.
//
// Made by the player manager with the player's "game" control state (possibly on the loading thread), updated
// and drawn on the main thread only. Textures belong to the resource cache.
#pragma once

#include "engine/graphics/Texture.h"
#include "platform/gfx/GfxTypes.h"

#include <cstdint>

class AlignmentManager {
public:
    struct Rect {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
    };

    static constexpr std::int32_t kSize = 40;
    static constexpr std::int32_t kRestAlpha = 130;
    static constexpr std::int32_t kHitAlpha = 200;
    static constexpr std::int32_t kHitStrength = 255;
    static constexpr std::int32_t kHitSizeStep = 10;
    static constexpr std::int32_t kMaxHitSize = 17;
    static constexpr std::int32_t kCaptionWidth = 110;
    static constexpr std::int32_t kCaptionHeight = 25;

    // The reticle 40 x 40 at the centre of the back buffer, white at the rest alpha, visible; the caption above.
    AlignmentManager();

    // One frame (after the player and its bullets), given the player's overheated flag: when visible, decays the
    // hit marker and rests or blinks.
    void Update(bool overheated);
    // The reticle and, while overheated, the caption; nothing while hidden.
    void Draw();
    // A player's bullet or a drum blast has struck an enemy or a standing tower.
    void ShowHit();

    void SetVisible(bool visible) { visible_ = visible ? 1 : 0; }
    bool IsVisible() const { return visible_ != 0; }

    Texture* GetCurrentTexture() const { return currentTexture_; }
    Texture* GetNormalTexture() const { return normalTexture_; }
    Texture* GetOverheatTexture() const { return overheatTexture_; }
    const Rect& GetRect() const { return rect_; }
    const Rect& GetCaptionRect() const { return captionRect_; }
    std::int32_t GetAlpha() const { return alpha_; }
    std::int32_t GetHitSize() const { return hitSize_; }
    std::int32_t GetHitStrength() const { return hitStrength_; }
    bool IsOverheated() const { return overheat_ != 0; }
    std::int32_t GetBlinkCounter() const { return blinkCounter_; }
    // The drawn rectangle (grown by the hit-marker size) and colour: what Draw queues for the reticle.
    Rect GetDrawnRect() const;
    plat::Color GetDrawnColor() const;

private:
    Texture* currentTexture_;
    Texture* normalTexture_;
    Texture* overheatTexture_;
    Rect rect_;
    std::int32_t alpha_ = kRestAlpha;
    std::int32_t red_ = 255, green_ = 255, blue_ = 255;
    std::int32_t hitSize_ = 0;      // pixels added on every side
    std::int32_t hitStrength_ = 0;  // taken from green and blue: 255 is pure red
    Texture* captionTexture_;
    Rect captionRect_;
    std::int32_t visible_ = 1;
    std::int32_t overheat_ = 0;
    std::int32_t blinkCounter_ = 0;  // frames of the current overheat
};
