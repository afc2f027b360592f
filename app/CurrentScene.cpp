// The current-scene holder.
#include "app/CurrentScene.h"

namespace {

// Deletes at process exit the scene that a run ended without shutdown still holds.
struct Holder {
    Child* scene = CreateFirstScene();
    ~Holder() { delete scene; }
};

}  // namespace

Child** GetCurrentScene() {
    static Holder holder;
    return &holder.scene;
}
