// The top-level scene that the main loop drives: one parent scene (title side or one mission) is current at a
// time. Each frame the loop calls Update, which returns the scene to run from now on (the same pointer to stay,
// or a newly made parent scene), then Draw. The loop owns the current scene and deletes it through the virtual
// destructor when it switches or shuts down; a returned scene is fully constructed before the old one dies.
#pragma once

#include "scene/SceneBase.h"

class Child : public SceneBase {
public:
    ~Child() override = default;

    // `holder` is the main loop's current-scene holder; the parents ignore it.
    virtual SceneBase* Update(Child** holder) = 0;
    // Called once per frame between the begin and end of the scene.
    virtual void Draw() = 0;
    // Releases the side's world and the child; nothing calls it (the destructors do the same).
    virtual void Finalize() = 0;
};
