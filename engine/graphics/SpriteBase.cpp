// Drawing the sprite commands through the shared sprite batch and font.
#include "engine/graphics/SpriteBase.h"

#include "engine/graphics/GraphicsManager.h"

namespace {

bool Drawable(const Texture* texture) { return texture && texture->texture && texture->imageInfo.width > 0; }

// `m` with its translation row moved by (x, y, 0).
plat::Matrix MovedBy(plat::Matrix m, int x, int y) {
    m.m[3][0] += static_cast<float>(x);
    m.m[3][1] += static_cast<float>(y);
    return m;
}

// The scaling that makes the texture's whole image width x height pixels.
plat::Matrix ImageToSize(const Texture& texture, int width, int height) {
    const float sx = static_cast<float>(width) / static_cast<float>(texture.imageInfo.width);
    const float sy = static_cast<float>(height) / static_cast<float>(texture.imageInfo.height);
    return plat::MatrixScaling(sx, sy, 1.0f);
}

void DrawWithTransform(Texture* texture, const plat::Matrix& transform, const plat::Rect& source, plat::Color color) {
    plat::SpriteBatch* sprite = GraphicsManager::GetInstance().GetSprite();
    if (!sprite) return;
    sprite->SetTransform(transform);
    sprite->Draw(texture->texture.get(), &source, nullptr, nullptr, color);
}

}  // namespace

void Sprite_Type1::Draw() {
    if (!Drawable(texture_)) return;
    DrawWithTransform(texture_, MovedBy(ImageToSize(*texture_, width_, height_), x_, y_), texture_->rect, color_);
}

void Sprite_Type2::Draw() {
    if (!Drawable(texture_)) return;
    const plat::Matrix m = MovedBy(ImageToSize(*texture_, width_, height_) * transform_, x_, y_);
    DrawWithTransform(texture_, m, texture_->rect, color_);
}

void Sprite_Type3::Draw() {
    // An empty source rectangle would scale by a division by zero: it covers nothing, so nothing is drawn.
    if (!Drawable(texture_) || source_.right == source_.left || source_.bottom == source_.top) return;
    const float sx = static_cast<float>(width_) / static_cast<float>(source_.right - source_.left);
    const float sy = static_cast<float>(height_) / static_cast<float>(source_.bottom - source_.top);
    DrawWithTransform(texture_, MovedBy(plat::MatrixScaling(sx, sy, 1.0f), x_, y_), source_, color_);
}

void Font_Type1::Draw() {
    GraphicsManager& graphics = GraphicsManager::GetInstance();
    plat::SpriteBatch* sprite = graphics.GetSprite();
    plat::Font* font = graphics.GetFont();
    if (!sprite || !font) return;
    sprite->SetTransform(transform_);
    // Drawing takes only the rectangle's top-left corner, which a measured rectangle has at the origin too.
    font->DrawText(*sprite, text_, plat::Rect{}, color_);
}
