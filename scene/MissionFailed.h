// MissionFailed: the closing scene of a failed mission. The world is neither updated nor drawn: static noise
// at full strength, a dark veil, letterbox bars sliding in and then the mission-failed caption fading up. A
// click at any time fades to black for 80 frames and hands a new TitleParent to the main loop. Escape asks
// whether to quit. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/effects/Fade.h"
#include "engine/effects/SnowNoise.h"
#include "engine/graphics/Texture.h"
#include "scene/GameChild.h"
#include "scene/ScreenLayout.h"

class MissionFailed : public GameChild {
public:
    MissionFailed();
    ~MissionFailed() override;

    // This scene, or a new TitleParent once the exit fade has ended.
    SceneBase* Update(GameParent& parent) override;
    void Draw(GameParent& parent) override;

    float GetGap() const { return gap_; }
    std::int32_t GetCaptionAlpha() const { return captionAlpha_; }
    Fade* GetDarkVeil() const { return darkVeil_.get(); }
    Fade* GetExitFade() const { return fade_.get(); }

private:
    void DrawBars() const;

    Texture* barTexture_;  // from the resource cache
    ScreenRect topBar_;
    ScreenRect bottomBar_;
    float gap_ = 80.0f;
    Texture* captionTexture_;
    ScreenRect captionRect_;
    std::int32_t captionAlpha_ = 0;
    std::shared_ptr<Fade> darkVeil_;
    std::shared_ptr<SnowNoise> noise_;
};
