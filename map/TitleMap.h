// TitleMap: the map behind the title and stage-select screens: the sky over the desert the title jeep drives
// across. It has no boundary, enemies, script or area test, and its objects are never updated or drawn.
#pragma once

#include "map/MapBase.h"

class TitleMap : public MapBase {
public:
    void Load() override;
    void Release() override {}
    // Not the base update: the title's sky and ground follow its jeep.
    void Update() override;
    // The sky only: the ground the player sees is a scrolling quad under the jeep, not the ground mesh.
    void Draw() override;
};
