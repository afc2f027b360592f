// MissionComplete: the closing scene of a completed mission, over the running world. 79 updates of slow
// motion (a 40 ms frame period) under the mission-complete camera; from the 80th update the period is 16 ms
// again, the player waits, and a white flash settles into a dim grey veil while the banner zooms into place.
// Once the banner shows, a click fades to black and hands a new TitleParent to the main loop. Escape asks
// whether to quit. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/effects/Fade.h"
#include "engine/graphics/Texture.h"
#include "scene/GameChild.h"
#include "scene/ScreenLayout.h"

class MissionComplete : public GameChild {
public:
    static constexpr std::uint32_t kSlowFramePeriod = 40;
    static constexpr std::uint32_t kNormalFramePeriod = 16;

    // Starts the slow motion and the mission-complete camera.
    MissionComplete();
    ~MissionComplete() override;

    // This scene, or a new TitleParent once the exit fade has ended.
    SceneBase* Update(GameParent& parent) override;
    void Draw(GameParent& parent) override;

    std::int32_t GetZoom() const { return zoom_; }
    std::int32_t GetBannerAlpha() const { return bannerAlpha_; }
    std::int32_t GetVeilGrey() const { return veilGrey_; }
    std::int32_t GetFrameCounter() const { return frameCounter_; }
    Fade* GetVeil() const { return fade_.get(); }
    Fade* GetExitFade() const { return exitFade_.get(); }

private:
    void FollowVeil();

    Texture* bannerTexture_;  // from the resource cache
    ScreenRect bannerRect_;
    std::int32_t zoom_ = 1000;
    std::int32_t bannerAlpha_ = 0;
    std::shared_ptr<Fade> exitFade_;
    std::int32_t veilGrey_ = 255;
    float veilStep_ = 0.0f;
    std::int32_t frameCounter_ = 0;
};
