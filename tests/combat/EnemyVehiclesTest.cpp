#include "combat/bullets/Bullet.h"
#include "combat/enemies/EnemyActionBase.h"
#include "combat/enemies/EnemyPlane.h"
#include "combat/enemies/EnemyTank.h"
#include "combat/interfaces/EnemyHitReport.h"
#include "combat/interfaces/LiveEnemies.h"
#include "platform/os/TestSeam.h"
#include "tests/combat/VehicleFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The marker flags are a bit set, so this bit is tested with & and the other bits are left out of
// the comparison.
constexpr std::uint8_t kMarkerShown = 0x01;

class EnemyVehicleTest : public vehicle_testing::VehicleFolderTest {
protected:
    void SetUp() override {
        VehicleFolderTest::SetUp();
        plat::testseam::UseScriptedKeys(true);
        Write("data/txt/vehicledata/PlaneData.txt", "mesh:coll=data/map/box.x\nheight:2.6\nsphereradius:16");
        Write("data/txt/vehicledata/TankData.txt",
              "mesh:body=data/map/box.x\noffset:barrett=0,0.1,-0.4\nheight:1.6\nsphereradius:5.2");
    }
    // The installed list is a member of this fixture, so it is withdrawn before the fixture goes.
    // The scripted keys are switched off too, or later tests would inherit them.
    void TearDown() override {
        SetLiveEnemies(nullptr);
        plat::testseam::UseScriptedKeys(false);
        VehicleFolderTest::TearDown();
    }

    // One player's bullet from the origin along +z, run for one step.
    void Shoot() {
        plat::Vec3 direction{0.0f, 0.0f, 1.0f};
        Bullet bullet;
        bullet.Fire({}, direction);
        // The owner is set before Update because that step is where the bullet meets its target.
        bullet.SetOwnerTag("player");
        bullet.Update();
        // Landing in this one step is part of the check: a bullet still in flight would have
        // missed, and unchanged hit points would then prove nothing.
        EXPECT_FALSE(bullet.IsInFlight());
    }

    // Installed by address, so it has to live as long as the installation. It holds plain pointers
    // and owns none of the vehicles.
    LiveEnemyList live_;
};

TEST_F(EnemyVehicleTest, AParkedPlaneStopsBulletsWithoutDamageAndNoMarkerUntilItFlies) {
    EnemyPlane plane;
    plane.SetName("enemy");
    plane.SetHitPoints(150);
    plane.SetDefence(100.0f);
    plane.SetPosition({0.0f, 0.0f, 6.0f});
    // A kind that none of the setters used below stands for, so that a setter writing the kind
    // would be noticed at the end.
    plane.SetActionKind(ActionKind::kGame);
    live_ = {&plane};
    SetLiveEnemies(&live_);

    plane.SetActionObject();
    EXPECT_NE(dynamic_cast<ActionObject*>(plane.GetAction()), nullptr);
    // The plane is not updated in this test, so its parts have to be placed by hand. Otherwise the
    // bullet would not find the body at z = 6.
    EnemyActionBase::PlacePlaneParts(plane);
    EXPECT_TRUE(plane.GetFlags() & CharaFlag::kObjectMode);
    EXPECT_FALSE(plane.GetMarkerFlags() & kMarkerShown);
    Shoot();
    EXPECT_EQ(plane.GetHitPoints(), 150);

    plane.SetActionFly();
    ASSERT_NE(dynamic_cast<ActionFly*>(plane.GetAction()), nullptr);
    EXPECT_EQ(dynamic_cast<ActionFly*>(plane.GetAction())->GetClimbCounter(), 0u);
    EXPECT_FALSE(plane.GetFlags() & CharaFlag::kObjectMode);
    EXPECT_TRUE(plane.GetMarkerFlags() & kMarkerShown);
    Shoot();
    // Defence 100 cuts the damage down to the minimum of one point, 150 to 149. The same bullet
    // took nothing in object mode, so it is the mode and not the defence that protects a parked
    // plane.
    EXPECT_EQ(plane.GetHitPoints(), 149);  // at least one point through any defence

    plane.SetActionExplotion();
    EXPECT_NE(dynamic_cast<ActionExplotion*>(plane.GetAction()), nullptr);
    EXPECT_EQ(plane.GetActionKind(), ActionKind::kGame);  // no setter writes the action kind
    plane.SetVelocity({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(plane.IsMoving());
}

TEST_F(EnemyVehicleTest, ATanksSettersChooseItsStateAndOnlyObjectModeHidesItsMarker) {
    EnemyTank tank;
    tank.SetActionKind(ActionKind::kWait);
    tank.SetActionAttack();
    ASSERT_NE(dynamic_cast<ActionAttack*>(tank.GetAction()), nullptr);
    // A tank attacks with offset 0, unlike the jeep, which hands its own attack offset to the
    // state.
    EXPECT_EQ(dynamic_cast<ActionAttack*>(tank.GetAction())->GetOffset(), 0.0f);
    tank.SetActionWait();
    EXPECT_NE(dynamic_cast<ActionWait*>(tank.GetAction()), nullptr);
    tank.SetActionExplotion();
    EXPECT_NE(dynamic_cast<ActionExplotion*>(tank.GetAction()), nullptr);
    // Object mode is entered last, so that this check covers the three setters before it and the
    // later ones show the change.
    EXPECT_EQ(tank.GetFlags() & CharaFlag::kObjectMode, 0);
    EXPECT_TRUE(tank.GetMarkerFlags() & kMarkerShown);
    tank.SetActionObject();
    EXPECT_NE(dynamic_cast<ActionObject*>(tank.GetAction()), nullptr);
    EXPECT_TRUE(tank.GetFlags() & CharaFlag::kObjectMode);
    EXPECT_FALSE(tank.GetMarkerFlags() & kMarkerShown);
    EXPECT_EQ(tank.GetActionKind(), ActionKind::kWait);
}

TEST_F(EnemyVehicleTest, AVehicleWithoutAStateStandsWithItsPartsUnbuilt) {
    EnemyTank tank;
    EnemyPlane plane;
    tank.SetPosition({5.0f, 1.0f, 5.0f});
    plane.SetPosition({5.0f, 1.0f, 5.0f});
    tank.Update();
    plane.Update();
    EXPECT_EQ(tank.GetPosition(), (plat::Vec3{5.0f, 1.0f, 5.0f}));
    EXPECT_EQ(plane.GetPosition(), (plat::Vec3{5.0f, 1.0f, 5.0f}));
    // The world matrix still has no translation although the vehicle stands at (5, 1, 5): without
    // a state, Update does not build the parts.
    EXPECT_EQ(tank.GetWorldMatrix().Translation(), (plat::Vec3{}));
    EXPECT_EQ(plane.GetWorldMatrix().Translation(), (plat::Vec3{}));
}

TEST_F(EnemyVehicleTest, TheReloadKeyReloadsOnlyTheFirstTankAndKeepsWhatNoLongerLoads) {
    EnemyTank first, second;
    Mesh* const body = first.GetMesh("body");
    ASSERT_EQ(body, box_);
    // The new file mixes good and bad entries: the height and the barrel offset must be taken
    // over, while the missing mesh and the radius "seven" must each leave the old value in place.
    Write("data/txt/vehicledata/TankData.txt",
          "mesh:body=data/map/missing.x\noffset:barrett=1,2,3\nheight:3\nsphereradius:seven");

    plat::testseam::SetKeyDown(EnemyTank::kReloadKey, true);
    // The first tank to update uses up the key press. The second one sees the same key as already
    // held and keeps its height of 1.6.
    first.Update();
    second.Update();
    EXPECT_EQ(first.GetHeight(), 3.0f);
    EXPECT_EQ(first.GetTurretOffset(), (plat::Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(first.GetMesh("body"), body);    // the missing mesh keeps the one shown
    EXPECT_EQ(first.GetSphereRadius(), 5.2f);  // so does a value that is not a number
    EXPECT_EQ(second.GetHeight(), 1.6f);
    second.Update();  // the key is held now: no second reload
    EXPECT_EQ(second.GetHeight(), 1.6f);

    // A file that is gone leaves the tank as it was.
    std::filesystem::remove("data/txt/vehicledata/TankData.txt");
    plat::testseam::SetKeyDown(EnemyTank::kReloadKey, false);
    // This update lets the release be noticed. Without it the key would still count as held and
    // the next press would not start a reload.
    second.Update();
    plat::testseam::SetKeyDown(EnemyTank::kReloadKey, true);
    second.Update();
    EXPECT_EQ(second.GetHeight(), 1.6f);
    EXPECT_EQ(second.GetMesh("body"), body);
    EXPECT_EQ(second.GetTurretOffset(), (plat::Vec3{0.0f, 0.1f, -0.4f}));
}

}  // namespace
