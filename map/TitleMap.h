// TitleMap: the map behind the title and stage-select screens: the sky over the desert the title jeep drives
// across. It has no boundary, enemies, script or area test, and its objects are never updated or drawn.
#pragma once

#include "map/MapBase.h"

class Texture;

class TitleMap : public MapBase {
public:
    void Load() override;
    void Release() override {}
    void Update() override;
    // The sky only: the ground the player sees is a scrolling quad under the jeep, not the ground mesh.
    void Draw() override;

private:
    Texture* groundTexture_ = nullptr;  // from the resource cache
    float scrollOffset_ = 0.0f;         // v offset of the ground quad's texture
};
