// TitleChild: the base of the title side's child scenes (TitleReady, Title, StageSelect): the mouse position
// of the frame, the scene's fade, the game's own cursor and the next-scene id that the menu buttons write
// when the chosen one has faded out. Also what the two menu screens share: the button pass, the version text,
// the fade and cursor draws. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/effects/Fade.h"
#include "engine/graphics/Texture.h"
#include "engine/resource/CachedPtr.h"
#include "platform/os/Window.h"
#include "scene/SceneBase.h"
#include "scene/ScreenLayout.h"

class TitleParent;

class TitleChild : public SceneBase {
public:
    // The next-scene id that a chosen menu button writes as it dies, and CreateNextScene acts on.
    enum class NextScene : std::int32_t {
        kNone = 0,         // what every title-side scene starts with: stay
        kReserved = 1,     // no button writes it: stay, as with kNone
        kStageSelect = 2,  // "stageselect": a new StageSelect
        kGame = 3,         // "gamescene": the fade to black, after which the stage select makes the GameParent
    };
    static constexpr int kCursorSize = 40;

    // Takes the cursor texture "data/UI/Alignment.png" from the resource cache.
    TitleChild();
    ~TitleChild() override;

    // This scene to stay, a new title-side child to be swapped in, or a new parent.
    virtual SceneBase* Update(TitleParent& parent) = 0;
    virtual void Draw(TitleParent& parent) = 0;

    // Acts on the next-scene id: kStageSelect writes a new StageSelect to `next`; kGame replaces the fade by a
    // 100-frame fade to black (again each time); kNone and kReserved do nothing; any other value shows
    // "CreateNextScene Error".
    void CreateNextScene(SceneBase*& next);

    NextScene GetNextSceneId() const { return nextSceneId_; }
    void SetNextSceneId(NextScene id) { nextSceneId_ = id; }
    Fade* GetFade() const { return fade_.get(); }
    const CachedPtr<Texture>& GetCursorTexture() const { return cursorTexture_; }

protected:
    void RefreshMouse();
    // The click pass of the menu screens over the button list. With the scene decided each button of the list
    // as it was at the start runs its fade step, is deleted when dead (later ones move down a place), and
    // `whileDecided` runs; then button i of the list as it is now is hover-tested, highlighted and, on a press
    // of the left button, decided with the click sound. Returns whether the list was empty at the start.
    bool RunButtonPass(std::int32_t& decided, const std::function<void()>& whileDecided);
    void DrawSceneFade() const;
    void DrawCursor();

    plat::Point mouse_;                 // back-buffer pixels, refreshed each frame by the derived scenes
    std::shared_ptr<Fade> fade_;        // empty until the derived scene makes one
    CachedPtr<Texture> cursorTexture_;  // from the resource cache, which the ready scene's load clears
    ScreenRect cursorRect_{0, 0, kCursorSize, kCursorSize};
    NextScene nextSceneId_ = NextScene::kNone;
};

// Queues "ver 1.01" in the lower right, scaled 1.5, opaque white.
void DrawVersion();
