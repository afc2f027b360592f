// The holder of the current top-level scene. The main loop owns the scene it points to, replaces it when an
// update returns another one, and deletes it at shutdown; at process exit the holder deletes a scene that is
// still held.
#pragma once

#include <functional>

#include "scene/Child.h"

// The holder; its first use makes the first top-level scene (CreateFirstScene).
Child** GetCurrentScene();

// The game's first top-level scene, made by the main loop's first frame.
Child* CreateFirstScene();

// For the scenario runner and the tests only: the holder's first use makes its scene with `factory` instead
// of CreateFirstScene. Has no effect once the holder has been used.
void OverrideFirstScene(std::function<Child*()> factory);
