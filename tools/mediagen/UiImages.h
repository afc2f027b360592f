// The 2D sprites of data/UI/ and data/Title/: reticles, alerts, banners, captions, buttons, the loading icon and
// the title logo. Anything the game tints (hover, hits) is white or light in the file.
#pragma once

#include "Image.h"

namespace mediagen {

Image MakeReticle();
Image MakeOverheatReticle();
Image MakeOverheatCaption();
Image MakeHitAlert();
Image MakeEnemyMarker();
Image MakeBackToAreaSign();
Image MakeWarningCaption();
// Hazard stripes with a 32-texel period, so every window of it scrolls seamlessly.
Image MakeWarningEdge();
Image MakeMissionStart();
Image MakeMissionComplete();
Image MakeMissionFailed();
Image MakeMissionTitle(int mission);
Image MakeResumeButton();
Image MakeBackToTitleButton();
Image MakeBackToTitlePanel();
Image MakeYesNo();
// Eight 64x64 cells side by side, the tyre turned 45 degrees further in each.
Image MakeLoadingIcon();
Image MakeLoadingCaption();
Image MakeTitleLogo();
Image MakeStartButton();
Image MakeStageButton(int stage);

}  // namespace mediagen
