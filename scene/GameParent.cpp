// The mission side's parent scene.
#include "scene/GameParent.h"

#include "scene/GameReady.h"
#include "scene/GameWorld.h"

GameParent::GameParent() = default;

GameParent::~GameParent() { Teardown(); }
