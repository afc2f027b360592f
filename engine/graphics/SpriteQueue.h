// SpriteQueue: all 2D drawing of the game (menus, cursors, banners, the loading screen, the reticle, alerts,
// markers, noise overlays, texts) is queued during a frame and drawn in one batch by RenderFrame after the 3D
// scene and the world-space quads, in queue order, so later commands appear on top. Every command is drawn
// exactly once, in the frame that queued it. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/graphics/SpriteBase.h"
#include "engine/graphics/Texture.h"

class SpriteQueue {
public:
    static SpriteQueue& GetInstance();

    void DrawSprite(Texture* texture, int x, int y, int width, int height, plat::Color color);
    void DrawSpriteTransformed(Texture* texture, int x, int y, int width, int height, const plat::Matrix& transform,
                               plat::Color color);
    void DrawSpriteRect(Texture* texture, const plat::Rect& source, int x, int y, int width, int height,
                        plat::Color color);
    void DrawText(plat::Color color, const plat::Matrix& transform, const std::string& text);

    // RenderFrame: begins the shared sprite with alpha blending, draws and removes the commands from the front
    // until none is left, ends the sprite.
    void Draw();
    // Drops every queued command undrawn (a world release frees the textures they name).
    void Clear() { queue_.clear(); }
    std::size_t Count() const { return queue_.size(); }

private:
    SpriteQueue() = default;
    std::deque<std::shared_ptr<SpriteBase>> queue_;
};
