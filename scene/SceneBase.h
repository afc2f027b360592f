// The base of every scene: parents (Child) and the children they own. Only the two ready scenes, which show
// the loading screen while their world loads, hold one; every other scene leaves the pointer empty. The main
// loop needs only the virtual destructor.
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
