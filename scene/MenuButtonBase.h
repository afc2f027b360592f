// MenuButtonBase: one textured button of a menu screen, with the id that names the scene it leads to. The
// scene lays it out, hover-tests it (a hovered button is tinted red for the frame it is drawn in), marks it
// decided when it is clicked and then runs its Update every frame to slide and fade it out. The texture
// belongs to the resource cache. Main thread only.
#pragma once

#include <string>

#include "engine/graphics/Texture.h"
#include "scene/ScreenLayout.h"

class TitleChild;

// What one entry of a menu file gives: the button's id and the path of its texture (either may be empty).
struct MENU_BUTTON_INFO {
    std::string id;
    std::string path;
};

class MenuButtonBase {
public:
    MenuButtonBase(std::string id, std::string path);
    virtual ~MenuButtonBase();
    MenuButtonBase(const MenuButtonBase&) = delete;
    MenuButtonBase& operator=(const MenuButtonBase&) = delete;

    virtual void SetDecided() = 0;
    // Red tint for this frame: the draw restores the colour.
    virtual void Highlight() = 0;
    // One frame of the fade-out that follows a click on the menu.
    virtual void Update() = 0;
    // Queues the button, moved left by twice its slide and narrowed by its slide; then the highlight ends.
    virtual void Draw();
    virtual void SetOwner(TitleChild* owner);
    virtual void SetStageKey(std::string stageKey);

    const ScreenRect& GetRect() const { return rect_; }
    void SetRect(const ScreenRect& rect) { rect_ = rect; }
    const std::string& GetId() const { return id_; }
    const std::string& GetPath() const { return path_; }
    // Null when the picture did not load.
    Texture* GetTexture() const { return texture_; }
    int GetSlide() const { return slide_; }
    int GetAlpha() const { return alpha_; }
    bool IsHighlighted() const { return green_ == 0 && blue_ == 0; }

protected:
    Texture* texture_ = nullptr;  // from the resource cache; null when it did not load
    ScreenRect rect_;             // back-buffer pixels, set by the scene
    std::string id_;
    std::string path_;
    int slide_ = 0;
    int verticalOffset_ = 0;  // nothing changes it
    int alpha_ = 255;
    int red_ = 255;
    int green_ = 255;
    int blue_ = 255;
};
