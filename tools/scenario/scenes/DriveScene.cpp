// Test scenes "drive stage01", "drive stage02", "drive stage03": the stage with the player's jeep at its start
// line under the third-person camera, updated and drawn every frame as the game world does (DriveView.h), so the
// script's keys and mouse drive, steer, fire and switch the view. The effects a script sets off (`explode`,
// `effect`) run here too, so a blast near the jeep shakes the camera. Dump's "player" and "camera" sections read
// it.
#include "DriveView.h"
#include "ScenarioEffects.h"
#include "ScenarioRegistry.h"

#include <string>

namespace scenario {

namespace {

class DriveScene : public Child {
public:
    explicit DriveScene(const std::string& stage) { LoadDriveView(stage); }
    ~DriveScene() override {
        ReleaseScenarioEffects();
        ReleaseDriveView();
    }

    SceneBase* Update(Child**) override {
        UpdateDriveView();
        UpdateScenarioEffects();
        return this;
    }
    void Draw() override {
        DrawDriveView();
        DrawScenarioExplosionSplinters();
    }
    void Finalize() override {}
};

const RegisterTestScene stage01Scene("drive stage01", [] { return new DriveScene("stage01"); });
const RegisterTestScene stage02Scene("drive stage02", [] { return new DriveScene("stage02"); });
const RegisterTestScene stage03Scene("drive stage03", [] { return new DriveScene("stage03"); });

}  // namespace

}  // namespace scenario
