// The base of every scene: parents (Child) and the children they own. The scene layer adds the loading-screen
// pointer and its creation here; the main loop needs only the virtual destructor.
#pragma once

class SceneBase {
public:
    virtual ~SceneBase() = default;
};
