// The title and stage-select menu buttons.
#include "scene/TitleMenuButton.h"

#include <map>

#include "combat/interfaces/GameInfo.h"
#include "engine/core/ApplicationState.h"
#include "engine/core/ShowMessage.h"
#include "engine/resource/ResourceManager.h"
#include "scene/TitleChild.h"

// Fades a menu button out and, if it was the chosen one, passes on its result. The scene's button
// pass calls Update once the menu is decided; the call that ends the fade marks the button dead
// and runs HandOver before the pass removes it.
TitleMenuButton::TitleMenuButton(std::string id, std::string path) : MenuButtonBase(std::move(id), std::move(path)) {
    // The path argument has been moved from by now, so the load uses the member.
    texture_ = ResourceManager::GetInstance().GetTexture(path_);
}

TitleMenuButton::~TitleMenuButton() = default;

void TitleMenuButton::Highlight() {
    green_ = 0;
    blue_ = 0;
}

std::optional<TitleChild::NextScene> TitleMenuButton::NextSceneIdOf(const std::string& id) {
    using NextScene = TitleChild::NextScene;
    static const std::map<std::string, NextScene> nextScenes{{"gamescene", NextScene::kGame},
                                                             {"stageselect", NextScene::kStageSelect}};
    const auto found = nextScenes.find(id);
    if (found == nextScenes.end()) return std::nullopt;
    return found->second;
}

// From an alpha of 255, 12 calls leave 15 and the 13th gives -5, which ends the fade. A further
// call would hand over again, so a dead button must leave the list.
void TitleMenuButton::Update() {
    slide_ -= kFadePerFrame;
    alpha_ -= kFadePerFrame;
    if (alpha_ >= 1) return;
    alive_ = 0;
    if (decided_) HandOver();
}

void TitleMenuButton::HandOver() {
    // An unknown id leaves the scene's next-scene id unchanged.
    const std::optional<TitleChild::NextScene> next = NextSceneIdOf(id_);
    if (!next) {
        ShowMessage(ApplicationState::GetInstance().GetWindow(), "Not Next Scene");
    } else if (owner_) {
        owner_->SetNextSceneId(*next);
    }
    // The key goes on whether or not the id led anywhere.
    if (!stageKey_.empty()) GameInfo::GetInstance().stageKey = stageKey_;
}
