// GameChild: the base of a mission's child scenes (GameReady and the mission scenes): the game's own cursor,
// which the pause screen draws, and the scene's fade. Main thread only.
#pragma once

#include <memory>

#include "engine/effects/Fade.h"
#include "engine/graphics/Texture.h"
#include "scene/SceneBase.h"
#include "scene/ScreenLayout.h"

class GameParent;

class GameChild : public SceneBase {
public:
    static constexpr int kCursorSize = 40;

    // Takes the cursor texture "data/UI/Alignment.png" from the resource cache.
    GameChild();
    ~GameChild() override;

    // This scene to stay, a new mission child to be swapped in, or a new parent.
    virtual SceneBase* Update(GameParent& parent) = 0;
    virtual void Draw(GameParent& parent) = 0;

    Fade* GetFade() const { return fade_.get(); }
    Texture* GetCursorTexture() const { return cursorTexture_; }

protected:
    Texture* cursorTexture_;  // from the resource cache; null once its world is released
    ScreenRect cursorRect_{0, 0, kCursorSize, kCursorSize};
    std::shared_ptr<Fade> fade_;  // empty until the derived scene makes one
};
