// The menu button base.
#include "scene/MenuButtonBase.h"

#include "engine/graphics/SpriteQueue.h"

// Keeps a button's id, texture path, place and colour and draws it from them; the owner and stage
// key are ignored unless a derived button overrides their setters.
MenuButtonBase::MenuButtonBase(std::string id, std::string path) : id_(std::move(id)), path_(std::move(path)) {}

MenuButtonBase::~MenuButtonBase() = default;

void MenuButtonBase::Draw() {
    // With a slide of -10 the button is drawn 20 pixels further left and 10 narrower.
    SpriteQueue::GetInstance().DrawSprite(texture_, rect_.x + 2 * slide_, rect_.y + verticalOffset_,
                                          rect_.width + slide_, rect_.height + verticalOffset_,
                                          ScreenColor(alpha_, red_, green_, blue_));
    green_ = 255;
    blue_ = 255;
}

void MenuButtonBase::SetOwner(TitleChild*) {}

void MenuButtonBase::SetStageKey(std::string) {}
