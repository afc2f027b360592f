// Title: the title screen over the live title world: the game's logo, the title menu (its one button leads to
// the stage select), the version text, the silent bullet-hole toy and the game's own cursor, under a
// 100-frame fade in from black. Escape asks whether to quit. Choosing the button fades the menu out and slides
// the logo away; the frame after the last button has gone, the stage select takes over. Main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/Texture.h"
#include "scene/ScreenLayout.h"
#include "scene/TitleChild.h"

class Title : public TitleChild {
public:
    static constexpr const char* kMenuFile = "data/txt/titlemenu/firstscene.txt";

    // Takes the click sound for both menus, the logo and the menu, and swallows a left-button press held over
    // from before, so that it does not click a button in the first frame.
    Title();
    ~Title() override;

    // This scene, or a new StageSelect once the chosen button has faded out.
    SceneBase* Update(TitleParent& parent) override;
    void Draw(TitleParent& parent) override;

    // One button per entry of the title menu file.
    void LoadMenu();

    bool IsDecided() const { return decided_ != 0; }

private:
    void SlideLogo();

    Texture* logoTexture_;  // from the resource cache
    ScreenRect logoRect_;
    int logoSlide_ = 0;
    int logoAlpha_ = 255;
    std::int32_t decided_ = 0;
};
