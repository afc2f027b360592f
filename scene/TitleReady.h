// TitleReady: the title side's ready scene. Besides starting the title world's load (ReadyScene.h) it makes the
// parent's silent bullet-hole toy on its first update, and once the world has loaded it hands over to Title.
#pragma once

#include "scene/ReadyScene.h"
#include "scene/TitleChild.h"
#include "scene/TitleParent.h"

class TitleReady : public ReadyScene<TitleParent, TitleChild> {
protected:
    SceneBase* CreateFirstScene() override;
    void OnLoadingStarted(TitleParent& parent) override { parent.CreateBulletHole(); }
};
