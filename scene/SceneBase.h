// The base of every scene: parents (Child) and the children they own. Only the two ready scenes, which show
// the loading screen while their world loads, hold one; every other scene leaves the pointer empty. The main
// loop needs only the virtual destructor.
//
// The scene graph. A child's update returns itself to stay, a new child of its side (swapped in by the
// parent) or a new parent (handed up to the main loop, which deletes the old parent with its child):
//
//   from                        returns                     on
//   (main loop, first frame)    TitleParent + TitleReady    start
//   TitleReady                  Title                       the title world loaded (loading flag 0)
//   Title                       StageSelect                 "stageselect" button faded out: NextScene::kStageSelect
//   StageSelect                 itself, fading to black     a stage button faded out: NextScene::kGame, and the
//                                                           button's stage key copied into GameInfo
//   StageSelect                 GameParent + GameReady      that fade's update returns FadeState::kFadedIn
//   GameReady                   MissionStart                GameInfo's stage loaded (loading flag 0)
//   MissionStart                Play                        the intro banner faded out
//   Play                        Pause                       Escape pressed
//   Play                        MissionComplete             GameInfo's mission-complete flag (tested first)
//   Play                        MissionFailed               GameInfo's mission-failed flag
//   Pause                       Play                        resume clicked
//   Pause                       TitleParent + TitleReady    back to title confirmed, its fade at kFadedIn
//   MissionComplete or Failed   TitleParent + TitleReady    a click, then the closing fade at kFadedIn
//
// So a click on a stage button reaches play through MenuButtonList (the hover and click, the button's fade),
// TitleMenuButton::HandOver (the next-scene id and the stage key), TitleChild::CreateNextScene (the fade to
// black), StageSelect::Update (the GameParent), the main loop (the parent swap), ReadyScene.h (the loading
// thread) and MissionStart::Update (the first Play).
#pragma once

#include <memory>

class NowLoading;

class SceneBase {
public:
    SceneBase();
    virtual ~SceneBase();

    // A new loading screen in place of any previous one.
    void CreateNowLoading();
    NowLoading* GetNowLoading() const { return nowLoading_.get(); }

protected:
    std::shared_ptr<NowLoading> nowLoading_;  // empty except in the ready scenes
};
