// The mission side's child base.
#include "scene/GameChild.h"

#include "engine/resource/ResourceManager.h"

GameChild::GameChild() : cursorTexture_(ResourceManager::GetInstance().GetTexture("data/UI/Alignment.png")) {}

GameChild::~GameChild() = default;
