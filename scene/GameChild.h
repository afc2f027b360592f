// GameChild: the base of a mission's child scenes (GameReady and the mission scenes): the game's own cursor,
// which the pause screen draws, and the scene's fade. Main thread only.
#pragma once

#include <memory>

#include "engine/effects/Fade.h"
#include "engine/graphics/Texture.h"
#include "engine/resource/CachedPtr.h"
#include "engine/sound/Sound.h"
#include "platform/os/Window.h"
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
    const CachedPtr<Texture>& GetCursorTexture() const { return cursorTexture_; }

protected:
    // The back buffer's width and height (1280 x 720), as the scenes lay out their 2D pictures.
    static plat::Size BackBufferSize();
    // The system cursor at the screen position of the back buffer's centre.
    static void CentreSystemCursor();
    // The menu click "data/Sound/SE/Button05.wav" from the resource cache (one copy, not positional).
    static Sound* GetClickSound();
    // Plays it once at the origin; nothing when it did not load.
    static void PlayClick(Sound* click);
    // Escape pressed in this frame asks whether to quit the game.
    static void ConfirmQuitOnEscape();
    void DrawSceneFade() const;

    CachedPtr<Texture> cursorTexture_;  // from the resource cache, which the ready scene's load clears
    ScreenRect cursorRect_{0, 0, kCursorSize, kCursorSize};
    std::shared_ptr<Fade> fade_;  // empty until the derived scene makes one
};
