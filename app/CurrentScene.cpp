// The current-scene holder.
#include "app/CurrentScene.h"

namespace {

std::function<Child*()>& FirstSceneOverride() {
    static std::function<Child*()> factory;
    return factory;
}

// Deletes at process exit the scene that a run ended without shutdown still holds.
struct Holder {
    Child* scene = FirstSceneOverride() ? FirstSceneOverride()() : CreateFirstScene();
    ~Holder() { delete scene; }
};

}  // namespace

Child** GetCurrentScene() {
    static Holder holder;
    return &holder.scene;
}

void OverrideFirstScene(std::function<Child*()> factory) { FirstSceneOverride() = std::move(factory); }
