// Watch towers on a small stage made through the map holder: the fire rhythm once activated and the range, the
// damage of bullets and drum blasts with the reticle's marker, the break's random axes, the collapse in order
// with its shake and rubble, and the stay in view.
#include "map/WatchTower.h"

#include "combat/bullets/BulletManager.h"
#include "combat/hud/AlignmentManager.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/ActionBase.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "engine/effects/BulletLandingSmoke.h"
#include "engine/graphics/QuadBatch.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "platform/os/Random.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Builds a one-tower stage from files on disk and loads it through the same map holder call for
// each test. Tests then drive the tower by map updates alone, steering it through the player's
// stored matrices, the activation flag and the view set on the device.
class WatchTowerTest : public MapFolderTest {
protected:
    // The data files must all be written before CreateMap, which reads them. A fatal assertion
    // here makes GoogleTest skip the test body, so the tests use map_ and tower_ without checking
    // them for null.
    void SetUp() override {
        MapFolderTest::SetUp();
        Write("data/txt/mapdata/objectmeshpath.txt", "tower:data/map/tower\ndrum:data/map/box.x\n");
        Write("data/txt/mapdata/objectcollmeshpath.txt", "tower:data/map/box.x\n");
        std::filesystem::create_directories("data/map/tower");
        const std::string box = xfixture::TextFile(Box());
        // Each piece gets the same box, but under its own path. Meshes are looked up by path, so a
        // test can still tell one piece from another.
        Write("data/map/tower/all.x", box);
        Write("data/map/tower/break01.x", box);
        for (int i = 1; i <= 46; ++i) Write("data/map/tower/Parts" + std::to_string(i) + ".x", box);
        Write("data/txt/mapdata/stage01data.txt",
              "ground:data/map/ground.x\nobject:data/txt/mapdata/objects.csv\nboundary:dis=1000:max=0\n");
        Write("data/txt/playerdata/stage01.csv", "0,-150,0,game\n");
        Write("data/txt/enemydata/stage01.csv", "");
        // The second column, tower, is the key of the rows in the two path files above: one gives
        // the folder of pieces, the other the single collision mesh.
        Write("data/txt/mapdata/objects.csv", "watchtower,tower,0,0,0,0,3.5,14,watchtower,other\n");
        // The collapse test dereferences the camera and its action unchecked, so both are set up
        // here.
        CameraManager::GetInstance().CreateCamera();
        CameraManager::GetInstance().ChangeAction(1);
        MapHolder::GetInstance().CreateMap("stage01");
        map_ = MapHolder::GetInstance().GetMap();
        ASSERT_NE(map_, nullptr);
        ASSERT_EQ(map_->GetObjectCount(), 1u);
        tower_ = dynamic_cast<WatchTower*>(map_->GetObjects().front().get());
        ASSERT_NE(tower_, nullptr);
    }
    // These managers are singletons that outlive a test, so whatever stayed in them would reach
    // the next one.
    void TearDown() override {
        MapHolder::GetInstance().ReleaseMap();
        PlayerManager::GetInstance().Reset();
        CameraManager::GetInstance().CreateCamera();
        QuadBatch::GetInstance().Clear();
        MapFolderTest::TearDown();
    }

    // The player as the towers see it: where it was four updates ago.
    static void PlayerSeenAt(const plat::Vec3& at) {
        // Every entry of the history is overwritten, so the tower sees this place from its next
        // update, whichever entry it reads.
        for (plat::Matrix& m : PlayerManager::GetInstance().GetPlayer()->bodyHistory) m = plat::MatrixTranslation(at);
    }
    plat::Vec3 Turret() const { return tower_->position + plat::Vec3{0, 5, 0}; }
    void Activate() { tower_->flags |= MapObjectFlag::kActivated; }
    void Updates(int count) {
        for (int i = 0; i < count; ++i) map_->Update();
    }
    // Stands in for the number of shots, one cartridge each. Only active cartridges count, so the
    // totals hold as long as none expires during a test.
    std::size_t Casings() const { return tower_->GetBulletManager()->CountActiveCartridges(); }
    // The camera at (0, 0, -10) looking along +z (the tower in view) or along -z (out of view).
    void Look(bool atTower) {
        const plat::Vec3 at = atTower ? plat::Vec3{0, 0, 0} : plat::Vec3{0, 0, -20};
        device().SetTransform(plat::TransformKind::View, plat::MatrixLookAtLH({0, 0, -10}, at, {0, 1, 0}));
        device().SetTransform(plat::TransformKind::Projection,
                              plat::MatrixPerspectiveFovLH(60.0f * 0.017453f, 1280.0f / 720.0f, 1.0f, 1600.0f));
    }

    MapBase* map_ = nullptr;
    // Borrowed from the smart pointer in the map's object list, so it must not be used once the
    // map drops the tower. The collapse test ends by checking only the object count for that
    // reason.
    WatchTower* tower_ = nullptr;
};

TEST_F(WatchTowerTest, ItIsMadeFromItsRowWithItsFolderOfPieces) {
    EXPECT_EQ(tower_->hitPoints, 500);
    EXPECT_EQ(tower_->defence, 15.0f);
    // Equality rather than a bit test also proves that kActivated is clear at the start, which is
    // why the firing tests call Activate.
    EXPECT_EQ(tower_->flags, MapObjectFlag::kActive | MapObjectFlag::kCollidable);
    EXPECT_EQ(tower_->GetBulletManager()->GetOwnerTag(), "enemy");
    EXPECT_EQ(tower_->GetBulletManager()->GetBullets().size(), 10u);
    ASSERT_EQ(tower_->GetParts().size(), 46u);
    ResourceManager& resources = ResourceManager::GetInstance();
    EXPECT_EQ(tower_->GetMesh("center"), resources.GetMesh("data/map/tower/all.x"));
    EXPECT_EQ(tower_->GetMesh("break"), resources.GetMesh("data/map/tower/break01.x"));
    EXPECT_EQ(tower_->GetMesh("turret"), nullptr) << "never loaded";
    EXPECT_EQ(tower_->GetCollisionMesh(), resources.GetMesh("data/map/box.x"));
    EXPECT_EQ(tower_->GetParts()[45]->mesh, resources.GetMesh("data/map/tower/Parts46.x"));
    Updates(1);
    EXPECT_EQ(tower_->GetMatrix("turret")->Translation(), Turret());
}

TEST_F(WatchTowerTest, ActivatedItFiresInItsFirstFrameThenEverySeventhWhileThePlayerIsInRange) {
    PlayerSeenAt(Turret() + plat::Vec3{0, 0, -150});
    Updates(3);
    EXPECT_EQ(tower_->GetFireCounter(), 0u) << "idle: it aims but does not fire";
    EXPECT_EQ(Casings(), 0u);
    // The aim runs from the turret to the player and keeps its length: a player 150 in front gives
    // z = -150, not -1.
    EXPECT_EQ(tower_->GetAimVector().z, -150.0f);

    Activate();
    Updates(1);
    EXPECT_EQ(Casings(), 1u);
    Updates(6);
    EXPECT_EQ(Casings(), 1u);
    EXPECT_EQ(tower_->GetFireCounter(), 7u);
    Updates(1);
    EXPECT_EQ(Casings(), 2u) << "the 8th active frame";

    // Out of range the counter stands still, and it goes on from there when the player comes back.
    PlayerSeenAt(Turret() + plat::Vec3{0, 0, -200.5f});
    Updates(10);
    // The second shot restarted the counter, which that same frame then raised to 1. Ten updates
    // out of range leave it there.
    EXPECT_EQ(tower_->GetFireCounter(), 1u);
    EXPECT_EQ(Casings(), 2u);
    // Exactly 200 still counts as in range, while 200.5 above did not.
    PlayerSeenAt(Turret() + plat::Vec3{0, 0, -200});
    // Six updates take the counter from 1 to 7 without a shot; the next one fires.
    Updates(6);
    EXPECT_EQ(Casings(), 2u);
    Updates(1);
    EXPECT_EQ(Casings(), 3u);

    // The player exactly at the turret: no direction, no shot, though the counter runs.
    PlayerSeenAt(Turret());
    // Starting from 1 again, the seventh update is the one on which a shot falls due, so fewer
    // would prove nothing.
    Updates(7);
    EXPECT_EQ(Casings(), 3u);
}

TEST_F(WatchTowerTest, BulletsAndBlastsWearItDownAndASurvivedHitFlashesTheReticle) {
    Updates(1);
    const plat::Vec3 point = tower_->position;
    struct Case {
        const char* what;
        const char* tag;
        float power;
        int lost;
    } const cases[] = {
        {"power 25 less the defence", "player", 25.0f, 10},
        {"power below 16 still takes one", "player", 10.0f, 1},
        {"the enemies' own bullets take nothing", "enemy", 500.0f, 0},
    };
    for (const Case& c : cases) {
        // Read anew for each row because the losses add up: 500, 490, 489, 489.
        const int before = tower_->hitPoints;
        tower_->OnHit(c.tag, c.power, &point, &point, 0);
        EXPECT_EQ(before - tower_->hitPoints, c.lost) << c.what;
    }
    EXPECT_EQ(tower_->hitDust->GetGroups().size(), 3u) << "every bullet raises the hit effect";

    // A drum 30 away takes 250, and the tower still stands: the reticle marks the hit.
    PlayerManager::GetInstance().SetAction("game");  // a fresh reticle
    AlignmentManager& reticle = *PlayerManager::GetInstance().GetReticle();
    tower_->hitPoints = 500;
    const plat::Vec3 at30 = tower_->position + plat::Vec3{30, 0, 0};
    // Damage falls off linearly with distance: 1000 * (1 - 30 / 40) = 250.
    tower_->OnExplosion(&at30, 1000.0f, 40.0f);
    EXPECT_EQ(tower_->hitPoints, 250);
    EXPECT_EQ(reticle.GetHitStrength(), 255);
    EXPECT_EQ(reticle.GetHitSize(), 10);
    // Straight up, so a distance measured only on the ground would be 0 and the blast would hit in
    // full.
    const plat::Vec3 at41 = tower_->position + plat::Vec3{0, 41, 0};
    tower_->OnExplosion(&at41, 1000.0f, 40.0f);
    EXPECT_EQ(tower_->hitPoints, 250) << "beyond the radius, in three dimensions";
    // Distance and radius are both 0 here, so a falloff of distance over radius would be 0 / 0.
    // The hit points must come through unchanged.
    tower_->OnExplosion(&point, 1000.0f, 0.0f);
    EXPECT_EQ(tower_->hitPoints, 250) << "a blast without a radius reaches nothing";

    // A fresh tower 20 from a drum breaks.
    tower_->hitPoints = 500;
    const plat::Vec3 at20 = tower_->position + plat::Vec3{0, 0, 20};
    // 1000 * (1 - 20 / 40) = 500, exactly the full hit points, so reaching 0 is enough to break
    // it.
    tower_->OnExplosion(&at20, 1000.0f, 40.0f);
    EXPECT_EQ(tower_->hitPoints, 0);
    EXPECT_NE(tower_->flags & MapObjectFlag::kBroken, 0);
    EXPECT_NE(tower_->flags & MapObjectFlag::kCollidable, 0) << "its collision mesh still blocks";
}

TEST_F(WatchTowerTest, TheBreakDrawsEveryPiecesAxisInOrderAndTheCollapseRunsItsCourse) {
    Look(true);
    Activate();
    PlayerSeenAt(Turret() + plat::Vec3{0, 0, -150});
    Updates(1);
    plat::SeedRandom(7);
    tower_->hitPoints = 1;
    const plat::Vec3 point = tower_->position;
    tower_->OnExplosion(&point, 1000.0f, 40.0f);
    // Seeding again with the same number replays the draws the break just made. This works only if
    // the break takes nothing from the generator before the axes and draws x, y, z piece by piece;
    // an extra draw shifts every later value.
    plat::SeedRandom(7);
    for (const auto& part : tower_->GetParts()) {
        std::array<float, 3> axis{};
        // The remainder 0 to 20 becomes -10 to 10, then -1.0 to 1.0 in steps of 0.1. A remainder
        // of 3 gives -0.7. The comparisons are exact, so the arithmetic has to match the tower's.
        for (float& component : axis) component = static_cast<float>(static_cast<int>(plat::Random() % 21) - 10) * 0.1f;
        EXPECT_EQ(part->axis.x, axis[0]);
        EXPECT_EQ(part->axis.y, axis[1]);
        EXPECT_EQ(part->axis.z, axis[2]);
    }
    ASSERT_NE(tower_->flags & MapObjectFlag::kBroken, 0);
    const std::size_t casings = Casings();

    // The first piece drops at once; each next one once the one before has dropped past 0.025.
    Updates(2);
    EXPECT_EQ(tower_->CountLoosePieces(), 1u);
    Updates(1);
    EXPECT_EQ(tower_->CountLoosePieces(), 2u);
    EXPECT_EQ(Casings(), casings) << "a broken tower fires no more";

    Camera& camera = *CameraManager::GetInstance().GetCamera();
    ActionBase& action = *camera.GetAction();
    // Cleared so that any amplitude read later was set during the updates that follow.
    action.SetShakeAmplitude(0.0f);
    // 2 + 1 + 23 updates since the break make 26, the last frame before the shake.
    Updates(23);
    EXPECT_EQ(tower_->breakCounter, 26u);
    EXPECT_EQ(action.GetShakeAmplitude(), 0.0f);
    Updates(1);
    const float distance = plat::Length(tower_->position - action.GetEye());
    // Beyond 200 the expected value would turn negative. At a distance of 100 it is 100 * 0.045 *
    // 0.01 = 0.045.
    ASSERT_LE(distance, 200.0f);
    EXPECT_FLOAT_EQ(action.GetShakeAmplitude(), (200.0f - distance) * 0.045f * 0.01f) << "the 27th frame";

    Updates(160 - 27);
    EXPECT_EQ(tower_->GetRubbleMesh(), nullptr);
    Updates(1);
    EXPECT_EQ(tower_->GetRubbleMesh(), tower_->GetMesh("break")) << "from the 161st frame";
    // 161 + 700 = 861 frames, past the 800 after which leaving the view removes the tower.
    Updates(700);
    EXPECT_EQ(tower_->CountLoosePieces(), 46u);

    // Past 800 frames it stays while in view and leaves at the first frame out of it.
    ASSERT_EQ(map_->GetObjectCount(), 1u);
    EXPECT_GT(tower_->breakCounter, 800u);
    Look(false);
    Updates(2);
    EXPECT_EQ(map_->GetObjectCount(), 0u);
}

}  // namespace
