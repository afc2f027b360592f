// StageSelect: the stage-select screen over the live title world: one button per stage of the stage-select
// menu file (entry i plays "stage0" + (i + 1)), the version text, the silent toy and the cursor. Escape asks
// whether to quit. Choosing a stage fades the menu out (the button hands its stage key to the mission record),
// then the screen fades to black for 100 frames, and the update in which that fade ends hands a new GameParent
// to the main loop, which loads the mission. A menu entry whose stage has no map is refused: its button is
// left out, so no load ever starts for a stage that does not exist. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "scene/TitleChild.h"

class StageSelect : public TitleChild {
public:
    static constexpr const char* kMenuFile = "data/txt/titlemenu/stageselect.txt";

    // Loads and lays out the menu; the fade reports a finished fade-out until a stage has been chosen.
    StageSelect();
    ~StageSelect() override;

    // This scene, a new StageSelect (a "stageselect" button), or a new GameParent once the screen is black.
    SceneBase* Update(TitleParent& parent) override;
    void Draw(TitleParent& parent) override;

    // One button per entry of the stage-select menu file; counts the entries.
    void LoadMenu();

    int GetButtonCount() const { return buttonCount_; }

    // "stage0" followed by the decimal number index + 1.
    static std::string StageKeyOf(int index);

private:
    void LayOutButtons();
    void RefuseStagesWithoutMap();

    std::int32_t buttonCount_ = 0;
    std::int32_t decided_ = 0;
};
