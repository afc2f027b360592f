// The drawing path keeps the picture: each stage's map view and the title's, a fight in the arena, each stage's
// mission start and the title screen, every frame drawn once with the drawing path on (culling, the opaque
// world before the ground and sky, the shading terms known to be zero left out) and once with it off (every mesh
// submitted whole, the ground and sky first, every term shaded), must give the same pixels.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CurrentScene.h"
#include "app/RenderFrame.h"
#include "combat/interfaces/GameInfo.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/graphics/DrawPath.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/shading/ToonShader.h"
#include "platform/os/KeyState.h"
#include "platform/os/TestSeam.h"
#include "scene/GameParent.h"
#include "scene/MenuButtonList.h"
#include "scene/MissionStart.h"
#include "scene/Title.h"
#include "scene/TitleParent.h"
#include "scenes/ArenaView.h"
#include "scenes/MapView.h"

namespace {

class MapScene : public Child {
public:
    explicit MapScene(const std::string& name) { loaded = scenario::LoadMapView(name, nullptr); }
    ~MapScene() override { scenario::ReleaseMapView(); }
    SceneBase* Update(Child**) override {
        scenario::UpdateMapView({});
        return this;
    }
    void Draw() override { scenario::DrawMapView({}, {}); }
    void Finalize() override {}
    bool loaded = false;
};

// The player holds its gun firing, kept alive, among jeeps and tanks that fire back.
class ArenaScene : public Child {
public:
    ArenaScene() { loaded = scenario::LoadArenaView("stage01", {"jeep", "jeep", "tank", "tank", "plane"}); }
    ~ArenaScene() override { scenario::ReleaseArenaView(); }
    SceneBase* Update(Child**) override {
        if (Player* player = PlayerManager::GetInstance().GetPlayer()) {
            player->SetHitPoints(PlayerManager::kHitPoints);
            player->SetGunHeat(0.0f);
        }
        scenario::UpdateArenaView();
        return this;
    }
    void Draw() override { scenario::DrawArenaView(); }
    void Finalize() override {}
    bool loaded = false;
};

class SamePictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        namespace seam = plat::testseam;
        seam::UseScriptedKeys(true);
        seam::UseScriptedCursor(true);
        seam::UseScriptedMessageBoxes(true);
        seam::OnMessageBoxProblem(
            [](const plat::MessageBoxRequest&, const std::string&) { return plat::MessageBoxResult::Ok; });
        seam::QueueMessageBoxAnswer(plat::MessageBoxResult::No);  // windowed
        started_ = Application::GetInstance().Initialize();
    }

    static void TearDownTestSuite() {
        MakeCurrent(nullptr);
        Application::GetInstance().Shutdown();
        namespace seam = plat::testseam;
        seam::OnMessageBoxProblem(nullptr);
        seam::UseScriptedMessageBoxes(false);
        seam::UseScriptedCursor(false);
        seam::UseScriptedKeys(false);
    }

    void SetUp() override { ASSERT_TRUE(started_); }
    void TearDown() override {
        plat::testseam::SetKeyDown(plat::key::kLeftButton, false);
        DrawPath::Current().SetAll(true);
    }

    static void MakeCurrent(Child* scene) {
        Child** holder = GetCurrentScene();
        delete *holder;
        MenuButtonList::GetInstance().Clear();
        QuadBatch::GetInstance().Clear();
        *holder = scene;
    }

    static void RunFrames(int count) {
        for (int frame = 0; frame < count;) {
            if (Application::GetInstance().RunPass(false)) ++frame;
        }
    }

    static void RunUntil(const std::function<bool()>& reached, int most) {
        for (int frame = 0; frame < most && !reached(); ++frame) RunFrames(1);
    }

    // The current scene drawn once more, without an update, on the chosen path.
    static std::vector<std::uint8_t> Drawn(bool newPath) {
        DrawPath::Current().SetAll(newPath);
        RenderFrame(GetCurrentScene());
        plat::Device* device = GraphicsManager::GetInstance().GetDevice();
        device->Finish();
        return device->ReadBackBufferRgba();
    }

    // Draws the old path first, then the new one, then the old one again: the two old pictures agree when the
    // scene draws the same frame twice, which the comparison needs.
    static void ExpectSamePicture(const std::string& what) {
        SCOPED_TRACE(what);
        const std::vector<std::uint8_t> before = Drawn(false);
        const std::vector<std::uint8_t> drawn = Drawn(true);
        const std::vector<std::uint8_t> after = Drawn(false);
        DrawPath::Current().SetAll(true);
        ASSERT_FALSE(drawn.empty());
        ASSERT_EQ(before, after) << "the scene does not draw the same frame twice";
        ASSERT_EQ(drawn.size(), before.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); i += 4) {
            if (drawn[i] != before[i] || drawn[i + 1] != before[i + 1] || drawn[i + 2] != before[i + 2]) ++differing;
        }
        EXPECT_EQ(differing, 0u) << "pixels differ between the two paths";
    }

    static bool started_;
};

bool SamePictureTest::started_ = false;

TEST_F(SamePictureTest, MapViewsOfEveryStageAndTheTitle) {
    for (const char* name : {"title", "stage01", "stage02", "stage03"}) {
        MakeCurrent(nullptr);
        auto* scene = new MapScene(name);
        MakeCurrent(scene);
        ASSERT_TRUE(scene->loaded) << name;
        RunFrames(5);
        ExpectSamePicture(std::string("map ") + name);
    }
}

TEST_F(SamePictureTest, AFightWithTheGunFiring) {
    MakeCurrent(nullptr);
    auto* scene = new ArenaScene;
    MakeCurrent(scene);
    ASSERT_TRUE(scene->loaded);
    plat::testseam::SetKeyDown(plat::key::kLeftButton, true);
    // The enemies close in and fire, the air fills with bullets, casings and smoke; the frames of a shot light
    // the muzzle flash's point light.
    RunFrames(40);
    bool lit = false;
    for (int frame = 41; frame <= 50; ++frame) {
        RunFrames(1);
        for (const POINT_LIGHT& light : ToonShader::GetInstance().pointLights) lit = lit || light.flag == 1.0f;
        ExpectSamePicture("arena, frame " + std::to_string(frame));
    }
    EXPECT_TRUE(lit) << "no frame compared had a point light";
}

TEST_F(SamePictureTest, TheMissionStartOfEveryStage) {
    for (const char* stage : {"stage01", "stage02", "stage03"}) {
        MakeCurrent(nullptr);
        GameInfo::GetInstance().stageKey = stage;
        MakeCurrent(new GameParent);
        RunUntil(
            [] {
                const auto* mission = dynamic_cast<const GameParent*>(*GetCurrentScene());
                return mission && dynamic_cast<const MissionStart*>(mission->GetChild()) != nullptr;
            },
            2000);
        RunFrames(30);
        ExpectSamePicture(std::string("mission start ") + stage);
    }
}

TEST_F(SamePictureTest, TheTitle) {
    MakeCurrent(nullptr);
    MakeCurrent(new TitleParent);
    RunUntil(
        [] {
            const auto* title = dynamic_cast<const TitleParent*>(*GetCurrentScene());
            return title && dynamic_cast<const Title*>(title->GetChild()) != nullptr;
        },
        2000);
    RunFrames(100);  // past the fade from black
    ExpectSamePicture("title");
}

}  // namespace
