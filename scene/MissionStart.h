// MissionStart: the intro of a mission, over the running world. A black fade clears, a dark strip slides in
// from the right edge (63 updates), then a white band opens from the middle of the screen, the mission banner
// swells and pulses once, and the mission text is typed into the strip one byte every third update. Once the
// banner has peaked, the band and the strip follow its alpha down; the update in which the band's alpha drops
// below 1 hands over to Play (the 220th update). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/graphics/Texture.h"
#include "scene/GameChild.h"
#include "scene/ScreenLayout.h"

class MissionStart : public GameChild {
public:
    // Takes the textures, copies the mission text and puts the system cursor at the screen centre.
    MissionStart();
    ~MissionStart() override;

    // This scene, or a new Play once the band has faded out.
    SceneBase* Update(GameParent& parent) override;
    void Draw(GameParent& parent) override;

    int GetStripOffset() const { return stripOffset_; }
    int GetBandGrowth() const { return bandGrowth_; }
    int GetBandAlpha() const { return bandAlpha_; }
    int GetBannerAlpha() const { return bannerAlpha_; }
    int GetPulseCounter() const { return pulseCounter_; }
    int GetTypedLength() const { return typedLength_; }
    const std::string& GetTypedText() const { return typedText_; }

private:
    void Pulse();
    void TypeNextByte();

    Texture* bannerTexture_;  // from the resource cache
    ScreenRect bannerRect_;
    std::int32_t bannerAlpha_ = 0;
    std::int32_t bannerGrowth_ = 0;
    Texture* bandTexture_;
    ScreenRect bandRect_;
    std::int32_t bandGrowth_ = 0;
    std::int32_t bandAlpha_ = 255;
    Texture* stripTexture_;
    ScreenRect stripRect_;
    std::int32_t stripOffset_;
    std::int32_t stripAlpha_ = 120;
    std::string missionText_;
    std::string typedText_;
    std::int32_t typingCounter_ = 0;
    std::int32_t typedLength_ = 0;
    std::int32_t pulseCounter_ = 0;
    std::int32_t pulseLatch_ = 0;
};
