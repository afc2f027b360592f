// TitleParent: the top-level scene of the title side (loading screen, title menu, stage select). Made by the
// main loop's first frame and by the screens that end a mission; it releases the title world when it is made
// and when it goes, and its ready scene loads the title world on the loading thread. It also holds the
// bullet-hole toy of the title and stage-select screens, silenced, from the ready scene's first update on.
#pragma once

#include <memory>

#include "scene/BulletHole.h"
#include "scene/ParentScene.h"
#include "scene/TitleChild.h"

class TitleReady;
class TitleWorld;

class TitleParent : public ParentScene<TitleParent, TitleChild, TitleReady, TitleWorld> {
public:
    static constexpr std::int32_t kSilent = -10000;  // hundredths of a decibel

    TitleParent();
    ~TitleParent() override;

    // A new toy in place of any previous one, its shot sound silenced.
    void CreateBulletHole();
    // Null until the ready scene's first update.
    BulletHole* GetTitleToy() const { return titleToy_.get(); }

private:
    std::shared_ptr<BulletHole> titleToy_;
};
