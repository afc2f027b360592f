// What the dump sections ask of the game's two parent scenes: the child each runs and its loading flag.
#pragma once

#include <cstdint>

#include "scene/GameParent.h"
#include "scene/ReadyScene.h"
#include "scene/TitleParent.h"

namespace scenario {

inline const SceneBase* ChildOf(const Child& parent) {
    if (const auto* title = dynamic_cast<const TitleParent*>(&parent)) return title->GetChild();
    if (const auto* game = dynamic_cast<const GameParent*>(&parent)) return game->GetChild();
    return nullptr;
}

// The parent's loading flag; -1 for a top-level scene that has none.
inline std::int32_t LoadingFlagOf(const Child* parent) {
    if (const auto* title = dynamic_cast<const TitleParent*>(parent)) return title->ReadLoadingFlag();
    if (const auto* game = dynamic_cast<const GameParent*>(parent)) return game->ReadLoadingFlag();
    return -1;
}

// Whether the parent's loading thread is at work: started by its ready scene and not done with the world.
inline bool LoadingThreadAtWork(const Child* parent) {
    if (LoadingFlagOf(parent) != 1) return false;
    const auto* ready = dynamic_cast<const LoadingReady*>(ChildOf(*parent));
    return ready && ready->HasStartedLoading();
}

}  // namespace scenario
