// SpriteQueue: queueing and the one batch per frame.
#include "engine/graphics/SpriteQueue.h"

#include "engine/graphics/GraphicsManager.h"

// Turns each draw request into a command object at the back of one deque, then plays the deque
// from the front inside a single Begin/End pair. The commands keep plain texture pointers, so a
// texture must stay alive until Draw has consumed its commands or Clear has dropped them.
SpriteQueue& SpriteQueue::GetInstance() {
    static SpriteQueue queue;
    return queue;
}

void SpriteQueue::DrawSprite(Texture* texture, int x, int y, int width, int height, plat::Color color) {
    queue_.push_back(std::make_shared<Sprite_Type1>(texture, x, y, width, height, color));
}

void SpriteQueue::DrawSpriteTransformed(Texture* texture, int x, int y, int width, int height,
                                        const plat::Matrix& transform, plat::Color color) {
    queue_.push_back(std::make_shared<Sprite_Type2>(texture, x, y, width, height, transform, color));
}

void SpriteQueue::DrawSpriteRect(Texture* texture, const plat::Rect& source, int x, int y, int width, int height,
                                 plat::Color color) {
    queue_.push_back(std::make_shared<Sprite_Type3>(texture, x, y, width, height, color, source));
}

void SpriteQueue::DrawText(plat::Color color, const plat::Matrix& transform, const std::string& text) {
    queue_.push_back(std::make_shared<Font_Type1>(color, text, transform));
}

void SpriteQueue::Draw() {
    plat::SpriteBatch* sprite = GraphicsManager::GetInstance().GetSprite();
    if (sprite) sprite->Begin(plat::SpriteBatch::kAlphaBlend);
    while (!queue_.empty()) {
        // Without a sprite batch the commands are still removed, undrawn, so the queue cannot grow
        // from frame to frame.
        if (sprite) queue_.front()->Draw();
        // Removed only after drawing, because the deque's pointer may be the last one keeping the
        // command alive.
        queue_.pop_front();
    }
    if (sprite) sprite->End();
}
