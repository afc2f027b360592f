// TitleMenuButton: the buttons of the title and stage-select menus. Once its menu is decided a button slides
// left and fades by 20 a frame; when it has faded out it is dead (its scene deletes it), and if it was the one
// clicked it tells its scene where to go ("stageselect" 2, "gamescene" 3) and hands its stage key on to the
// mission record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "scene/MenuButtonBase.h"
#include "scene/TitleChild.h"

class TitleMenuButton : public MenuButtonBase {
public:
    static constexpr int kFadePerFrame = 20;  // both the slide and the alpha

    // The texture comes from the resource cache by `path`.
    TitleMenuButton(std::string id, std::string path);
    ~TitleMenuButton() override;

    void SetDecided() override { decided_ = 1; }
    void Highlight() override;
    void Update() override;
    void SetOwner(TitleChild* owner) override { owner_ = owner; }
    void SetStageKey(std::string stageKey) override { stageKey_ = std::move(stageKey); }

    bool IsAlive() const { return alive_ != 0; }
    bool IsDecided() const { return decided_ != 0; }
    const std::string& GetStageKey() const { return stageKey_; }

    // The next-scene id of a button id; none when the id leads nowhere.
    static std::optional<TitleChild::NextScene> NextSceneIdOf(const std::string& id);

private:
    void HandOver();

    std::int32_t alive_ = 1;
    TitleChild* owner_ = nullptr;  // the scene that made the button; outlives it
    std::string stageKey_;         // "stage01", ... on the stage-select menu; empty on the title
    std::int32_t decided_ = 0;
};
