// Test scenes "map title", "map stage01", "map stage02", "map stage03": the map of that name loaded through the
// game's MapHolder with the resource lists its world uses, looked at from a fixed overview camera (`camera`
// moves it), updated and drawn every frame as a world does (MapView.h). `shot` shows it; dump's "map" section
// reads the map. The effects a script sets off (`explode`, `effect`) run and show here too.
#include "MapView.h"
#include "ScenarioEffects.h"
#include "ScenarioRegistry.h"

#include <string>

namespace scenario {

namespace {

class MapScene : public Child {
public:
    explicit MapScene(const std::string& name) { LoadMapView(name); }
    ~MapScene() override {
        ReleaseScenarioEffects();
        ReleaseMapView();
    }

    SceneBase* Update(Child**) override {
        UpdateMapView();
        UpdateScenarioEffects();
        return this;
    }
    void Draw() override {
        DrawMapView();
        DrawScenarioExplosionSplinters();
    }
    void Finalize() override {}
};

const RegisterTestScene titleScene("map title", [] { return new MapScene("title"); });
const RegisterTestScene stage01Scene("map stage01", [] { return new MapScene("stage01"); });
const RegisterTestScene stage02Scene("map stage02", [] { return new MapScene("stage02"); });
const RegisterTestScene stage03Scene("map stage03", [] { return new MapScene("stage03"); });

}  // namespace

}  // namespace scenario
