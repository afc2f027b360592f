// The scene base and its loading screen.
#include "scene/SceneBase.h"

#include "scene/NowLoading.h"

SceneBase::SceneBase() = default;

SceneBase::~SceneBase() = default;

void SceneBase::CreateNowLoading() { nowLoading_ = std::make_shared<NowLoading>(); }
