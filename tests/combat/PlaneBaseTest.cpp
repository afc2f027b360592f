/*
 * Checks a plane without flying it: construction from the data file, the height it keeps over the
 * ground, the frames of its propellers and the lookup of parts by name. The fixture writes the
 * data file before a plane is built, since the constructor reads it. A stub subclass leaves the
 * per-frame hooks empty, so a plane changes only by the calls a test makes. Expected values follow
 * from that file, from ground patches or from a replayed random seed.
 */
#include "combat/vehicles/PlaneBase.h"

#include "combat/geometry/WorldHelpers.h"
#include "platform/os/Random.h"
#include "tests/combat/VehicleFixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using vehicle_testing::GroundPatch;

class TestPlane : public PlaneBase {
public:
    void Update() override {}
    bool IsMoving() override { return false; }
    void OnHitObstacle() override {}

    // The body matrix has to be complete first, because the propeller frames are derived from it.
    void BuildFrames() {
        matrices_[kBodyMatrix] = plat::MatrixTranslation(position_);
        RotateYXZ(matrices_[kBodyMatrix], rotation_);
        UpdatePropellerMatrices();
    }
    bool OnGround() const { return GetFlags() & CharaFlag::kOnGround; }
};

constexpr const char* kPlaneFile =
    "mesh:coll=data/map/box.x\n"
    "offset:pro01=-9,0.6,2.6\noffset:pro02=-4.5,0.6,3\noffset:pro03=4.5,0.6,3\noffset:pro04=9,0.6,2.6\n"
    "height:2\ncollradius:8\nsphereradius:16";

class PlaneTest : public vehicle_testing::VehicleFolderTest {
protected:
    void SetUp() override {
        VehicleFolderTest::SetUp();
        Write("data/txt/vehicledata/PlaneData.txt", kPlaneFile);
    }
};

TEST_F(PlaneTest, ConstructionDrawsThePropellerAnglesThenTheSmokingPropellerAndReadsTheDataFile) {
    plat::SeedRandom(7);
    std::array<int, 5> draws{};
    // The constructor draws in a fixed order, so seeding again with 7 hands it these same five
    // numbers: four for the angles, the fifth for the smoke.
    for (int& draw : draws) draw = plat::Random();
    plat::SeedRandom(7);
    TestPlane plane;
    for (int i = 0; i < PlaneBase::kPropellerCount; ++i) {
        EXPECT_EQ(plane.GetPropellerAngle(i), static_cast<float>(draws[static_cast<std::size_t>(i)] % 360)) << i;
    }
    // A fifth draw of 10, say, gives 10 % 4 = 2 and so the offset (4.5, 0.6, 3). The four offsets
    // differ, so a wrong index cannot pass.
    EXPECT_EQ(plane.GetSmokeOffset(), plane.GetPropellerOffset(draws[4] % 4));
    EXPECT_EQ(plane.GetPropellerOffset(1), (plat::Vec3{-4.5f, 0.6f, 3.0f}));
    EXPECT_EQ(plane.GetHeight(), 2.0f);
    EXPECT_EQ(plane.GetSphereRadius(), 16.0f);
    EXPECT_EQ(plane.GetCollisionMesh(), box_);
    EXPECT_EQ(plane.GetExplosionSize(), 1000.0f);
    EXPECT_EQ(plane.GetBulletManager(), nullptr);
}

TEST_F(PlaneTest, TheAltitudeFloorLiftsALowPlaneAndLeavesAHighOneAirborne) {
    struct Case {
        const char* what;
        std::vector<GroundPatch> ground;
        float y;
        bool wasOnGround;
        float keptY;
        bool onGround;
    };
    const std::vector<GroundPatch> flat{{-100, -100, 100, 100, 0}};
    const std::vector<GroundPatch> elsewhere{{50, 50, 100, 100, 0}};
    // The floor is ground 0 plus height 2. Over flat ground the flag starts opposite to the
    // expected one, which proves that FollowGround writes it. The other patch begins at x = z =
    // 50, so nothing lies under the origin and both height and flag stay.
    const Case cases[] = {
        {"1 above: lifted by 1", flat, 1.0f, false, 2.0f, true},
        {"below the ground", flat, -3.0f, false, 2.0f, true},
        {"exactly at the floor", flat, 2.0f, false, 2.0f, true},
        {"10 above: left alone", flat, 10.0f, true, 10.0f, false},
        {"over a hole, on the ground", elsewhere, 1.0f, true, 1.0f, true},
        {"over a hole, airborne", elsewhere, 1.0f, false, 1.0f, false},
    };
    for (const Case& c : cases) {
        MapWithGround(c.ground);
        TestPlane plane;
        plane.SetPosition({0.0f, c.y, 0.0f});
        if (c.wasOnGround) plane.Flags() |= CharaFlag::kOnGround;
        plane.FollowGround();
        EXPECT_NEAR(plane.GetPosition().y, c.keptY, 1e-5f) << c.what;
        EXPECT_EQ(plane.OnGround(), c.onGround) << c.what;
    }
}

TEST_F(PlaneTest, EachPropellerSpinsInPlaceAtItsOffsetOnTheBody) {
    TestPlane plane;
    plane.SetPosition({10.0f, 5.0f, 0.0f});
    plane.SetRotation({0.0f, 90.0f, 0.0f});
    plane.SetPropellerAngle(2, 90.0f);
    plane.BuildFrames();
    // Propeller 3 at (4.5, 0.6, 3) in the body frame; the body faces +x, so its right side is -z.
    const plat::Matrix& propeller = plane.GetPartMatrix(PlaneBase::kFirstPropellerMatrix + 2);
    const plat::Vec3 at = propeller.Translation();
    // Yaw 90 takes body z to world x and body x to world -z: x = 10 + 3, y = 5 + 0.6, z = 0 - 4.5.
    EXPECT_NEAR(at.x, 13.0f, 1e-3f);
    EXPECT_NEAR(at.y, 5.6f, 1e-3f);
    EXPECT_NEAR(at.z, -4.5f, 1e-3f);
    // Its own x axis turned 90 degrees about its own z axis (the body's forward, world +x) points up.
    EXPECT_NEAR(propeller.m[0][1], 1.0f, 1e-3f);
    EXPECT_NEAR(propeller.m[2][0], 1.0f, 1e-3f);
}

TEST_F(PlaneTest, PartsAreFoundByThePlanesOwnNamesAndBulletsDoTheirOwnDamage) {
    TestPlane plane;
    EXPECT_EQ(plane.GetMatrix("pro_01"), &plane.PartMatrix(1));
    EXPECT_EQ(plane.GetMatrix("pro_04"), &plane.PartMatrix(4));
    // The data file's spelling is not a part name: it answers the body.
    EXPECT_EQ(plane.GetMatrix("pro01"), &plane.PartMatrix(PlaneBase::kBodyMatrix));
    EXPECT_EQ(plane.GetMesh("coll"), box_);
    // The data file has a mesh line for "coll" alone, and an unknown mesh answers null where an
    // unknown matrix answers the body.
    EXPECT_EQ(plane.GetMesh("pro"), nullptr);
    plane.SetHitPoints(150);
    plane.Damage(1000.0f);
    EXPECT_EQ(plane.GetHitPoints(), 150);
}

}  // namespace
