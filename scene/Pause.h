// Pause: the frozen mission world (drawn, not updated) under a half-dark overlay, with the mission's picture
// and text, a resume button and a back-to-title button. Back to title opens a confirmation panel that zooms
// in for 12 frames before its Yes and No answer; Yes fades to black for 100 frames and hands a new TitleParent
// to the main loop, No closes the panel. Escape asks whether to quit the game; the press that opened the pause
// reads as held here. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/effects/Fade.h"
#include "engine/graphics/Texture.h"
#include "engine/sound/Sound.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/os/Window.h"
#include "scene/GameChild.h"
#include "scene/ScreenLayout.h"

class Pause : public GameChild {
public:
    static constexpr std::int32_t kPanelClosedZoom = 350;

    Pause();
    ~Pause() override;

    // This scene, a new Play (resume) or a new TitleParent once the exit fade has ended.
    SceneBase* Update(GameParent& parent) override;
    void Draw(GameParent& parent) override;

    // The confirmation panel's frame: its zoom while it opens, then the Yes and No answer.
    void UpdateConfirm(plat::Point mouse);

    std::int32_t GetResumeHover() const { return resume_.hover; }
    std::int32_t GetTitleHover() const { return title_.hover; }
    std::int32_t GetYesHover() const { return yes_.hover; }
    std::int32_t GetNoHover() const { return no_.hover; }
    std::int32_t GetZoom() const { return zoom_; }
    bool IsPanelOpen() const { return panelOpen_ != 0; }
    // Yes and No are shown (and answer) once the panel has zoomed in.
    bool IsQuestionShown() const { return panelOpen_ != 0 && zoom_ <= 0; }
    bool IsLeaving() const { return fade_ != nullptr; }
    Fade* GetDimOverlay() const { return dim_.get(); }

private:
    struct Button {
        Texture* texture = nullptr;  // from the resource cache
        ScreenRect rect;
        std::int32_t hover = 0;  // 0, or 255 while the mouse is over it
    };

    void DrawButtons() const;
    void DrawPanel() const;

    Sound* clickSound_;
    Texture* picture_ = nullptr;  // null for a stage without a picture
    ScreenRect pictureRect_;
    Button resume_;
    Button title_;
    Texture* panelTexture_;
    ScreenRect panelRect_;
    std::int32_t zoom_ = kPanelClosedZoom;
    Texture* yesNoTexture_;
    plat::Rect yesNoImage_{};
    Button yes_;
    Button no_;
    std::int32_t panelOpen_ = 0;
    std::string missionText_;
    std::shared_ptr<Fade> dim_;
};
