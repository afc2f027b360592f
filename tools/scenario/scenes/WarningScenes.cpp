// Test scenes of the map's two warnings, each the map view of a stage (MapView.h) with its player standing where
// the map's loader put it, never driven:
//   "banner"         stage 2 with the boss warning banner made at load and updated every frame until it has run
//                    its course (dump's "banner" section);
//   "outside NAME"   stage NAME with its player put 50 units beyond the east edge of the play area, so the
//                    out-of-area warning greys the world from the first frame and the mission fails after its
//                    count (dump's "boundary" and "mission" sections). `camera` looks at the walls.
#include "MapView.h"
#include "ScenarioEffects.h"
#include "ScenarioRegistry.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "map/MapStage02.h"
#include "platform/log/Log.h"

#include <string>

namespace scenario {

namespace {

constexpr float kBeyondTheEdge = 50.0f;

class WarningScene : public Child {
public:
    explicit WarningScene(const std::string& stage) { LoadMapView(stage); }
    ~WarningScene() override {
        ReleaseScenarioEffects();
        ReleaseMapView();
    }

    SceneBase* Update(Child**) override {
        UpdateMapView();
        UpdateScenarioEffects();
        UpdateWarnings();
        return this;
    }
    void Draw() override {
        DrawMapView();
        DrawScenarioExplosionSplinters();
    }
    void Finalize() override {}

protected:
    virtual void UpdateWarnings() {}
};

class BannerScene : public WarningScene {
public:
    BannerScene() : WarningScene("stage02") {
        if (MapStage02* stage = Stage()) stage->StartWarning();
    }

private:
    static MapStage02* Stage() { return dynamic_cast<MapStage02*>(MapHolder::GetInstance().GetMap()); }
    void UpdateWarnings() override {
        if (MapStage02* stage = Stage()) stage->UpdateWarning();
    }
};

class OutsideScene : public WarningScene {
public:
    explicit OutsideScene(const std::string& stage) : WarningScene(stage) {
        const MapBase* map = MapHolder::GetInstance().GetMap();
        Player* player = PlayerManager::GetInstance().GetPlayer();
        if (!map || !player) {
            plat::LogWarning("scenario", "outside %s: no map or no player to put outside", stage.c_str());
            return;
        }
        plat::Vec3 position = player->GetPosition();
        position.x = map->GetAreaHalfSize() + kBeyondTheEdge;
        player->SetPosition(position);
        player->PutOnGround();
    }
};

const RegisterTestScene bannerScene("banner", [] { return new BannerScene(); });
const RegisterTestScene outside01("outside stage01", [] { return new OutsideScene("stage01"); });
const RegisterTestScene outside02("outside stage02", [] { return new OutsideScene("stage02"); });
const RegisterTestScene outside03("outside stage03", [] { return new OutsideScene("stage03"); });

}  // namespace

}  // namespace scenario
