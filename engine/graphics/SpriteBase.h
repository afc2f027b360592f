// The 2D draw commands of the sprite queue: SpriteBase and its four kinds. Each copies its arguments when
// queued and draws once, with the shared sprite batch of GraphicsManager, while the queue is drawn. Positions
// and sizes are pixels of the 1280x720 back buffer; the colour multiplies the image (its alpha is the opacity).
#pragma once

#include <string>

#include "engine/graphics/Texture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/math/Matrix.h"

class SpriteBase {
public:
    virtual void Draw() = 0;

protected:
    // Not virtual: each command is destroyed as the final kind it is, by the shared pointer that made it.
    ~SpriteBase() = default;
};

// The whole image stretched to the rectangle at (x, y) of size width x height.
class Sprite_Type1 final : public SpriteBase {
public:
    Sprite_Type1(Texture* texture, int x, int y, int width, int height, plat::Color color)
        : texture_(texture), x_(x), y_(y), width_(width), height_(height), color_(color) {}
    void Draw() override;

private:
    Texture* texture_;  // not owned
    int x_, y_, width_, height_;
    plat::Color color_;
};

// The whole image scaled to width x height, then the caller's transform, then moved by (x, y).
class Sprite_Type2 final : public SpriteBase {
public:
    Sprite_Type2(Texture* texture, int x, int y, int width, int height, const plat::Matrix& transform,
                 plat::Color color)
        : texture_(texture), x_(x), y_(y), width_(width), height_(height), transform_(transform), color_(color) {}
    void Draw() override;

private:
    Texture* texture_;
    int x_, y_, width_, height_;
    plat::Matrix transform_;
    plat::Color color_;
};

// The source rectangle of the image stretched to the rectangle at (x, y).
class Sprite_Type3 final : public SpriteBase {
public:
    Sprite_Type3(Texture* texture, int x, int y, int width, int height, plat::Color color, const plat::Rect& source)
        : texture_(texture), x_(x), y_(y), width_(width), height_(height), color_(color), source_(source) {}
    void Draw() override;

private:
    Texture* texture_;
    int x_, y_, width_, height_;
    plat::Color color_;
    plat::Rect source_;
};

// A text in the shared font under the caller's transform, top-left aligned at its origin.
class Font_Type1 final : public SpriteBase {
public:
    Font_Type1(plat::Color color, std::string text, const plat::Matrix& transform)
        : color_(color), text_(std::move(text)), transform_(transform) {}
    void Draw() override;

private:
    plat::Color color_;
    std::string text_;
    plat::Matrix transform_;
};
