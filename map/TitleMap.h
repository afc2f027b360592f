// TitleMap: the map behind the title and stage-select screens, where the player's jeep drives endlessly across a
// desert under the sky. The jeep never really travels anywhere new: the ground mesh it follows moves under it
// every frame, the sky goes along, and the sand the player sees is a large textured quad centred under the jeep
// whose texture scrolls to suggest the motion. It has no boundary, enemies, script or area test, and the objects
// its data file names are made and placed but never updated or drawn.
//
// Made and loaded on the title loading thread by MapHolder::CreateMap("title"); updated and drawn on the main
// thread while the title or stage-select screen shows.
#pragma once

#include "map/MapBase.h"

class Texture;

class TitleMap : public MapBase {
public:
    static constexpr float kGroundQuadSize = 900.0f;
    // The sand quad lies this far below the jeep's position.
    static constexpr float kGroundQuadDrop = 1.3f;
    // Texture v per frame; the offset keeps decreasing without wrapping.
    static constexpr float kScrollPerFrame = 0.001f;

    // The sky, the sand texture, the map data and the player start, then the player from the player manager.
    void Load() override;
    void Release() override {}
    // Not the base update: the sky and the ground mesh move to the title jeep, the sand quad is queued under it
    // and its texture scrolls on. Nothing while there is no player to follow.
    void Update() override;
    // The sky only: the ground the player sees is the queued quad, drawn with the other quads after the scene.
    void Draw() override;
    // The sky alone: the title's ground is a scrolling quad.
    void DrawBackdrop(bool afterFront) override;

    Texture* GetGroundTexture() const { return groundTexture_; }
    float GetScrollOffset() const { return scrollOffset_; }

private:
    Texture* groundTexture_ = nullptr;  // owned by ResourceManager; null when the file did not load
    float scrollOffset_ = 0.0f;         // v of the sand quad's top edge
};
