// The title side's parent scene.
#include "scene/TitleParent.h"

#include "scene/TitleReady.h"
#include "scene/TitleWorld.h"

// Ties the title side's teardown to the parent's destruction and supplies the toy with its shot
// sound silenced.
TitleParent::TitleParent() = default;

TitleParent::~TitleParent() { Teardown(); }

void TitleParent::CreateBulletHole() {
    titleToy_ = std::make_shared<BulletHole>();
    titleToy_->GetShotSound().SetVolume(kSilent);
}
