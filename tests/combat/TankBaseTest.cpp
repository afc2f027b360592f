/*
 * Drives a tank through single frames of its cannon, turret, tracks and ground following, with no
 * behaviour state or game loop around it. The test subclass fills in the protected offsets and
 * height and exposes the steps that the tests call in order: matrices first, then the cannon or
 * the ground. Ground comes from patches set as the current map, and muzzle lights are read back
 * from the shared toon shader, so a test that counts lights clears them before the frame it looks
 * at. Most expected numbers are worked out from the tank's constants, such as 240 frames between
 * shells.
 */
#include "combat/vehicles/TankBase.h"

#include "combat/bullets/BulletBase.h"
#include "combat/bullets/BulletManager.h"
#include "combat/geometry/WorldHelpers.h"
#include "engine/shading/ToonShader.h"
#include "tests/combat/VehicleFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using vehicle_testing::GroundPatch;

// A tank with the offsets, height and radii of the game's data file, moved through the behaviour states' first
// step (the body matrix from the position and rotation, then the turret and the barrel).
class TestTank : public TankBase {
public:
    TestTank() {
        turretOffset_ = {0.0f, 0.1f, -0.4f};
        barrelOffset_ = {0.0f, 0.7f, 1.3f};
        height_ = 1.6f;
        gravity_ = 0.1f;
    }
    void Update() override {}

    // The order is fixed: the turret is placed on the body and the barrel on the turned turret, so
    // each matrix needs the one before it. Call this again after a change to position, rotation,
    // yaw or pitch, or the later steps work with the old frames.
    void BuildFrames() {
        matrices_[kBodyMatrix] = plat::MatrixTranslation(position_);
        RotateYXZ(matrices_[kBodyMatrix], rotation_);
        UpdateTurretMatrix();
        UpdateBarrelMatrix();
    }
    // One frame of the cannon as the attack state runs it; the shell frames are where the recoil restarts.
    bool CannonFrame() {
        // 999 is only a marker that differs from 0. It makes a 0 after the call mean that this
        // very call fired, not that the counter was still 0 from before.
        recoilCounter_ = 999;
        UpdateCannon();
        return recoilCounter_ == 0;
    }
    bool OnGround() const { return GetFlags() & CharaFlag::kOnGround; }
};

int ActiveLights() {
    int count = 0;
    // The comparison binds tighter than +=, so each light whose flag is 1 adds one.
    for (const POINT_LIGHT& light : ToonShader::GetInstance().pointLights) count += light.flag == 1.0f;
    return count;
}

// The game's 0.017453 radians per degree leaves a 90-degree turn off by about 3e-5 per unit of length.
void ExpectNear(const plat::Vec3& actual, const plat::Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class TankTest : public vehicle_testing::VehicleFolderTest {};

TEST_F(TankTest, ACannonFiringWithoutPauseShellsEvery240FramesAndAPauseOfOneFrameRestartsTheCount) {
    TestTank tank;
    tank.SetName("enemy");
    tank.CreateBulletManager(3, "tank");
    tank.BuildFrames();
    tank.StartFire();
    std::vector<int> shells, lit;
    for (int frame = 1; frame <= 480; ++frame) {
        // Lights set in earlier frames would otherwise still count, and the list could not tell
        // which frames lit the muzzle.
        ToonShader::GetInstance().ClearPointLights();
        if (tank.CannonFrame()) shells.push_back(frame);
        if (ActiveLights() == 2) lit.push_back(frame);
    }
    EXPECT_EQ(shells, (std::vector<int>{240, 480}));
    // The two lights show while the fire counter, after the call, is 0, 1 or 2. It starts at 0, so
    // frames 1 and 2 are lit without a shell; frame 240 fires and sets it back to 0, which lights
    // 240, 241 and 242.
    EXPECT_EQ(lit, (std::vector<int>{1, 2, 240, 241, 242, 480}));
    EXPECT_EQ(tank.GetRecoilAmplitude(), 2.0f);
    EXPECT_EQ(tank.GetBulletManager()->CountInFlight(), 2u);

    // 100 frames toward the next shell, then one frame without fire: the next shell is 240 frames away again.
    for (int frame = 0; frame < 100; ++frame) tank.CannonFrame();
    tank.StopFire();
    ToonShader::GetInstance().ClearPointLights();
    // One call without fire is enough to drop the 100 frames already counted. Had they been kept,
    // the shell below would come at frame 140 instead of 240.
    EXPECT_FALSE(tank.CannonFrame());
    EXPECT_EQ(tank.GetFireCounter(), 0);
    EXPECT_EQ(ActiveLights(), 0);
    tank.StartFire();
    shells.clear();
    for (int frame = 1; frame <= 240; ++frame) {
        if (tank.CannonFrame()) shells.push_back(frame);
    }
    EXPECT_EQ(shells, (std::vector<int>{240}));
}

TEST_F(TankTest, TheShellLeavesTheMuzzleAlongTheBarrelOfTheTurnedTurret) {
    TestTank tank;
    tank.SetName("enemy");
    tank.CreateBulletManager(2, "tank");
    tank.SetTurretYaw(90.0f);
    tank.BuildFrames();
    // The turret sits at its offset on the body, the barrel at its offset turned with the turret.
    ExpectNear(tank.GetPartMatrix(TankBase::kTurretMatrix).Translation(), {0.0f, 0.1f, -0.4f}, "turret");
    // Turned by 90 degrees, the barrel's offset {0, 0.7, 1.3} becomes {1.3, 0.7, 0}; added to the
    // turret's {0, 0.1, -0.4} it gives this point.
    ExpectNear(tank.GetPartMatrix(TankBase::kBarrelMatrix).Translation(), {1.3f, 0.8f, -0.4f}, "barrel");
    tank.StartFire();
    for (int frame = 0; frame < 240; ++frame) tank.CannonFrame();
    const BulletBase& shell = *tank.GetBulletManager()->GetBullets()[0];
    ASSERT_TRUE(shell.IsInFlight());
    ExpectNear(shell.GetStartPosition(), {9.3f, 0.8f, -0.4f}, "muzzle, 8 along the barrel");
    const plat::Vec3 direction = plat::Normalize(shell.GetVelocity());
    ExpectNear(direction, {1.0f, 0.0f, 0.0f}, "flight");
    EXPECT_EQ(shell.GetOwnerTag(), "enemy");
}

// The yaw wraps into 0 up to but not including 360: -90 becomes 270 and 720 becomes 0. The pitch
// is clamped instead, to -45 through 0, so 10 becomes 0 and -60 becomes -45 exactly.
TEST_F(TankTest, TurretYawAndBarrelPitchAreBroughtIntoTheirRanges) {
    struct Case {
        float yaw, pitch, keptYaw, keptPitch;
    };
    const Case cases[] = {{-90, 10, 270, 0}, {370, -60, 10, -45}, {359, -45, 359, -45}, {720, -20, 0, -20}};
    for (const Case& c : cases) {
        TestTank tank;
        tank.SetTurretYaw(c.yaw);
        tank.SetBarrelPitch(c.pitch);
        tank.BuildFrames();
        EXPECT_NEAR(tank.GetTurretYaw(), c.keptYaw, 1e-4f) << c.yaw;
        EXPECT_EQ(tank.GetBarrelPitch(), c.keptPitch) << c.pitch;
    }
}

TEST_F(TankTest, ThrottleAcceleratesToHalfAUnitScrollingTheTracksAndFrictionActsOnlyWithoutIt) {
    TestTank tank;
    for (int frame = 0; frame < 60; ++frame) {
        const float scroll = tank.GetTrackScroll();
        tank.Accel(0.01f);
        EXPECT_LE(tank.GetSpeed(), TankBase::kMaxSpeed);
        // The scroll uses the speed after this frame's acceleration. At full speed the tracks move
        // by 0.5 x 0.12 = 0.06 a frame.
        EXPECT_EQ(tank.GetTrackScroll(), scroll - tank.GetSpeed() * 0.12f) << frame;
        if (frame == 49) {
            EXPECT_NEAR(tank.GetSpeed(), 0.5f, 1e-5f);
        }
    }
    // Fifty steps of 0.01 only come near 0.5 because of rounding; the ten further steps run into
    // the limit, which makes the exact comparison possible.
    EXPECT_EQ(tank.GetSpeed(), 0.5f);
    EXPECT_TRUE(tank.GetFlags() & CharaFlag::kThrottle);
    // The throttle flag is still set, so friction leaves the speed alone until StopAccel clears
    // it.
    tank.ApplyFriction();
    EXPECT_EQ(tank.GetSpeed(), 0.5f);
    tank.StopAccel();
    tank.ApplyFriction();
    EXPECT_EQ(tank.GetSpeed(), 0.5f * 0.95f);
    for (int frame = 0; frame < 200; ++frame) tank.Accel(-0.01f);
    EXPECT_EQ(tank.GetSpeed(), -0.5f);

    // The limit itself counts as standing still, in both directions.
    const std::pair<float, bool> moving[] = {{0.06f, true}, {0.05f, false}, {-0.05f, false}, {-0.06f, true}};
    for (const auto& [speed, expected] : moving) {
        tank.SetSpeed(speed);
        EXPECT_EQ(tank.IsMoving(), expected) << speed;
    }
    tank.SetSpeed(0.5f);
    tank.OnHitObstacle();
    EXPECT_EQ(tank.GetSpeed(), 0.5f * 0.6f);
}

// The body rises by its height less the mean probe distance: with the rear 1 lower the distances
// are 1, 1, 2 and 2, so 1.6 - 1.5 = 0.1. One call gives 0.3 of the slope's angle, taken from the
// front less the rear over 4.5, or the left less the right over 2. A missed probe reads as 0,
// nearer than real ground, so a hole at the rear tilts the body the opposite way from a lower
// rear.
TEST_F(TankTest, TheFourProbesHoldTheBodyAtItsHeightAndTiltItTowardTheSlope) {
    struct Case {
        const char* what;
        std::vector<GroundPatch> ground;
        float rise, pitch, roll;
    };
    const float noseUp = 0.3f * std::atan2(-1.0f, 4.5f) * 57.3f;  // about -3.76 degrees
    const Case cases[] = {
        {"flat, all probes at 1", {{-100, -100, 100, 100, 0}}, 0.6f, 0.0f, 0.0f},
        {"rear 1 lower", {{-100, 0, 100, 100, 0}, {-100, -100, 100, 0, -1}}, 0.1f, noseUp, 0.0f},
        {"right 1 lower",
         {{-100, -100, 0, 100, 0}, {0, -100, 100, 100, -1}},
         0.1f,
         0.0f,
         0.3f * std::atan2(-1.0f, 2.0f) * 57.3f},
        // The rear probes miss and count as 0: the mean is 0.5.
        {"hole under the rear", {{-100, 0, 100, 100, 0}}, 1.1f, 0.3f * std::atan2(1.0f, 4.5f) * 57.3f, 0.0f},
    };
    for (const Case& c : cases) {
        MapWithGround(c.ground);
        TestTank tank;
        tank.SetHeight(1.6f);
        tank.SetPosition({0.0f, 2.0f, 0.0f});  // the probes start 1 below the body origin
        // A value other than 0.1, so that the check below shows that standing on the ground resets
        // the fall speed.
        tank.SetGravity(0.3f);
        tank.BuildFrames();
        tank.FollowGround();
        EXPECT_NEAR(tank.GetPosition().y, 2.0f + c.rise, 1e-5f) << c.what;
        EXPECT_NEAR(tank.GetRotation().x, c.pitch, 1e-4f) << c.what;
        EXPECT_NEAR(tank.GetRotation().z, c.roll, 1e-4f) << c.what;
        EXPECT_TRUE(tank.OnGround()) << c.what;
        EXPECT_EQ(tank.GetGravity(), 0.1f) << c.what;
    }
}

TEST_F(TankTest, AnAirborneTankFallsFasterEachFrameUntilItsProbesFindTheGround) {
    MapWithGround({{-100, -100, 100, 100, 0}});
    TestTank tank;
    tank.SetPosition({0.0f, 4.5f, 0.0f});  // probes 3.5 above the ground
    // Set beforehand so that the first airborne frame has a flag to clear.
    tank.Flags() |= CharaFlag::kOnGround;
    std::vector<float> falls;
    for (int frame = 0; frame < 3; ++frame) {
        const float y = tank.GetPosition().y;
        tank.BuildFrames();
        tank.FollowGround();
        falls.push_back(y - tank.GetPosition().y);
        EXPECT_FALSE(tank.OnGround());
    }
    // The fall starts at 0.1 and grows by 0.05 a frame. After three frames the tank has dropped
    // 0.45, which leaves the probes at 3.05; the fourth drops it 0.25 more.
    EXPECT_NEAR(falls[0], 0.1f, 1e-6f);
    EXPECT_NEAR(falls[1], 0.15f, 1e-6f);
    EXPECT_NEAR(falls[2], 0.2f, 1e-6f);
    // Probes now 3.05 above: still airborne; the next frame, at 2.8, lands it at its height.
    tank.BuildFrames();
    tank.FollowGround();
    EXPECT_FALSE(tank.OnGround());
    tank.BuildFrames();
    tank.FollowGround();
    EXPECT_TRUE(tank.OnGround());
    EXPECT_NEAR(tank.GetPosition().y, 1.0f + 1.6f, 1e-4f);
    EXPECT_EQ(tank.GetGravity(), 0.1f);
}

// Four misses read as four distances of 0: the mean is 0, so the full height is added, and with no
// difference between the probes there is no tilt.
TEST_F(TankTest, WithoutAMapEveryProbeMissesAndTheTankIsLiftedByItsHeight) {
    SetCurrentMapSource({});
    TestTank tank;
    tank.BuildFrames();
    tank.FollowGround();
    EXPECT_NEAR(tank.GetPosition().y, 1.6f, 1e-6f);
    EXPECT_EQ(tank.GetRotation(), (plat::Vec3{}));
}

TEST_F(TankTest, PartsAreFoundByTheTanksOwnNames) {
    // The file must be there before the tank is constructed, because its meshes are checked with
    // no separate loading call.
    Write("data/txt/vehicledata/TankData.txt", "mesh:breakbody=data/map/box.x\nmesh:coll=data/map/box.x");
    TestTank tank;
    // The data file's word for the broken body is not its part name.
    EXPECT_EQ(tank.GetMesh("break"), box_);
    EXPECT_EQ(tank.GetMesh("breakbody"), nullptr);
    EXPECT_EQ(tank.GetCollisionMesh(), box_);
    // The names do not match the enumerators: "barrett" is the turret's matrix and "turret" the
    // barrel's. The pointers lead to the tank's own matrices, not to copies.
    EXPECT_EQ(tank.GetMatrix("barrett"), &tank.PartMatrix(TankBase::kTurretMatrix));
    EXPECT_EQ(tank.GetMatrix("turret"), &tank.PartMatrix(TankBase::kBarrelMatrix));
    EXPECT_EQ(tank.GetMatrix("breakbarrett"), &tank.PartMatrix(TankBase::kBodyMatrix));
    EXPECT_EQ(tank.GetPartMeshCount(), 7u);
    EXPECT_EQ(tank.GetExplosionSize(), 50.0f);
    EXPECT_EQ(tank.GetRecoilAmplitude(), 20.0f);
    EXPECT_NE(tank.GetMuzzleSmoke(), nullptr);
}

}  // namespace
