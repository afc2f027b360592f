// Play: the mission being played. Each update, the first that applies: Escape pauses; the mission-complete
// flag leads to MissionComplete; the mission-failed flag to MissionFailed; otherwise the world runs one frame.
// So the world is not updated in the frame that leaves. Main thread only.
#pragma once

#include "engine/sound/Sound.h"
#include "scene/GameChild.h"

class Play : public GameChild {
public:
    // Puts the system cursor at the screen centre and takes the click sound.
    Play();
    ~Play() override;

    // This scene, a new Pause, a new MissionComplete or a new MissionFailed.
    SceneBase* Update(GameParent& parent) override;
    void Draw(GameParent& parent) override;

private:
    Sound* clickSound_;  // from the resource cache
};
