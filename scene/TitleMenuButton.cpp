// The title and stage-select menu buttons.
#include "scene/TitleMenuButton.h"

#include <map>

#include "combat/GameInfo.h"
#include "engine/core/ApplicationState.h"
#include "engine/core/ShowMessage.h"
#include "engine/resource/ResourceManager.h"
#include "scene/TitleChild.h"

// Looks up the button's picture at creation, then counts its alpha down once the menu is decided.
// The step that brings alpha below 1 marks the button dead and, if it was the clicked one, passes
// on the scene id and stage key.
TitleMenuButton::TitleMenuButton(std::string id, std::string path) : MenuButtonBase(std::move(id), std::move(path)) {
    texture_ = ResourceManager::GetInstance().GetTexture(path_);
}

TitleMenuButton::~TitleMenuButton() = default;

void TitleMenuButton::Highlight() {
    green_ = 0;
    blue_ = 0;
}

int TitleMenuButton::NextSceneIdOf(const std::string& id) {
    static const std::map<std::string, int> nextScenes{{"gamescene", TitleChild::kToGame},
                                                       {"stageselect", TitleChild::kToStageSelect}};
    const auto found = nextScenes.find(id);
    return found != nextScenes.end() ? found->second : -1;
}

// From an alpha of 255 the 12th call leaves 15 and the 13th gives -5, which ends it. The button
// pass removes a dead button straight after this call, so the hand-over runs once.
void TitleMenuButton::Update() {
    slide_ -= kFadePerFrame;
    alpha_ -= kFadePerFrame;
    if (alpha_ >= 1) return;
    alive_ = 0;
    if (decided_) HandOver();
}

void TitleMenuButton::HandOver() {
    const int next = NextSceneIdOf(id_);
    if (next < 0) {
        ShowMessage(ApplicationState::GetInstance().GetWindow(), "Not Next Scene");
    } else if (owner_) {
        owner_->SetNextSceneId(next);
    }
    // The key goes on whether or not the id led anywhere.
    if (!stageKey_.empty()) GameInfo::GetInstance().stageKey = stageKey_;
}
