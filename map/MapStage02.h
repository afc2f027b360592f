// MapStage02: the map of mission 2, a basin between rocky ridges where the waves end with the boss. Three enemies
// come at the start and one more whenever fewer than three are alive, until only the last row of the enemy file
// is left: the boss. Once no enemy has been alive for 60 counted frames the warning banner shows while the game
// music fades out; when it has run its course the camera shows the boss arriving to its own music, returns to the
// player, and the fight begins. The mission is complete when every enemy left is a wreck.
//
// The banner is drawn over the map from the frame it is made until the frame it has run its course.
#pragma once

#include "map/MapBase.h"

#include <array>
#include <cstdint>
#include <memory>

class Warning;

class MapStage02 : public MapBase {
public:
    static constexpr std::uint32_t kWaveSize = 3;
    static constexpr std::int32_t kIdleFramesBeforeWarning = 60;
    static constexpr std::int32_t kMusicFadeStep = 100;
    static constexpr std::int32_t kSilentVolume = -10000;

    void Load() override;
    void Release() override {}
    // The map, then the script's step.
    void Update() override;
    // The map, then the warning banner while it shows.
    void Draw() override;

    // Makes the warning banner (the boss's wave does, once no enemy is left).
    void StartWarning();
    // One update of the banner while it shows; lets it go in the update in which it has run its course, and then
    // answers true. False while it runs, and when there is none.
    bool UpdateWarning();
    // Null while no banner shows.
    const Warning* GetWarning() const { return warning_.get(); }

    std::int32_t GetStepIndex() const { return stepIndex_; }
    std::int32_t GetIdleFrames() const { return idleFrames_; }
    std::int32_t GetBossPhase() const { return bossPhase_; }
    std::int32_t GetMusicVolume() const { return musicVolume_; }

private:
    void StepWaves();
    void StepBossWarning();
    void StepBossStart();
    void StepBossFight();

    using Step = void (MapStage02::*)();
    static const std::array<Step, 4> kSteps;

    std::shared_ptr<Warning> warning_;
    std::int32_t idleFrames_ = 0;   // frames in which no enemy was alive during the waves; never reset
    std::int32_t bossPhase_ = 0;    // 0 the boss shown, 1 the camera returning, 2 the fight
    std::int32_t musicVolume_ = 0;  // of the game music, in hundredths of a decibel
};
