#include "combat/vehicles/JeepBase.h"

#include "combat/bullets/BulletBase.h"
#include "combat/bullets/BulletManager.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/Random.h"
#include "tests/combat/CombatFixtures.h"
#include "tests/engine/graphics/MeshFixture.h"
#include "tests/engine/graphics/ToonSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using combat_testing::TestMap;
// A wall is only a collision mesh placed by a world matrix, with a hit radius.
using WallObject = combat_testing::MeshObject;

// A jeep with the numbers of the game's data file, set here so that the tests do not hang on the file, driven
// through the player's order of steps.
class TestJeep : public JeepBase {
public:
    // These values replace what the base constructor set, so the expected numbers below can be
    // worked out from this list. The tyres are in the order front left, front right, rear left,
    // rear right.
    explicit TestJeep(const plat::Vec3& position = {}) {
        position_ = position;
        height_ = 0.33f;
        sphereRadius_ = 2.4f;
        collisionRadius_ = 2.5f;
        tireOffsets_ = {{{-0.9f, -0.6f, 1.35f}, {0.9f, -0.6f, 1.35f}, {-0.9f, -0.6f, -1.0f}, {0.9f, -0.6f, -1.0f}}};
        turretOffset_ = {0.0f, 0.5f, -0.4f};
        barrelOffset_ = {0.0f, 0.5f, 0.2f};
    }
    // Empty because the tests call the steps themselves. The base class leaves Update to its
    // derived classes.
    void Update() override {}

    // The body comes first because the other parts hang from it, and the turret before the barrel
    // for the same reason. The offsets add up along the way: the gun sits 0.5 + 0.5 = 1.0 above
    // the body origin and -0.4 + 0.2 = -0.2 along it.
    void UpdatePartFrames() {
        UpdateBodyMatrix();
        UpdateTireMatrices();
        UpdateTurretMatrix();
        UpdateBarrelMatrix();
    }

    // One frame of the player's game state without the gun: steer < 0 left, > 0 right.
    void DriveFrame(float power = 0.0f, int steer = 0) {
        // The matrices are built before anything moves, so they show the start of the frame, and
        // the throttle and the move angle work with the body's axes from here.
        UpdatePartFrames();
        if (power != 0.0f) {
            Accel(power);
        } else {
            // Ends the throttle. While its flag is set ApplyFriction does nothing, so a jeep
            // without this call would not slow down.
            StopAccel();
        }
        if (steer < 0) {
            SteerLeft();
        } else if (steer > 0) {
            SteerRight();
        } else {
            StopSteer();
        }
        // The order matters from here on: friction uses the angle found in this step, the steering
        // is centred before Move turns the heading, and the speed is capped before it is added to
        // the position.
        CalcMoveAngle();
        ApplyFriction();
        CenterSteering();
        LimitSpeed();
        Move();
        CollideCharas();
        // Runs after the move and the pushing apart, so that the height fits the place where the
        // jeep ended up.
        FollowGround();
        CollideMapObjects();
        UpdateTireMarks();
    }

    // One frame of the gun as the game state runs it.
    void GunFrame() {
        // Shooting comes before heating and cooling. Since cooling is last, it already acts in the
        // frame in which the gun overheats.
        UpdateGun();
        HeatGun();
        CoolGun();
    }

    void SetWreck(const plat::Vec3& velocity, float spinSpeed) {
        destructionState_ = 1;
        wreck_.Throw(velocity, {0.0f, 0.0f, 1.0f}, spinSpeed);
    }
    void SetMesh(std::size_t slot, Mesh* mesh) { meshes_[slot] = mesh; }
    bool OnGround() const { return GetFlags() & CharaFlag::kOnGround; }
};

// The distance the heading turned between two readings, the short way round.
float Turned(float before, float after) {
    // A left turn from 0 can end at 359.97. The plain difference is 359.97, and taking off 360
    // gives the -0.03 that was really turned.
    float d = after - before;
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// The body origin's height above flat ground once the ground following holds it: height + 0.6.
constexpr float kRideHeight = 0.33f + 0.6f;

class JeepGroundTest : public MeshFolderTest {
protected:
    void SetUp() override {
        MeshFolderTest::SetUp();
        // The batch is a singleton, so quads queued by an earlier test would be counted in this
        // one.
        QuadBatch::GetInstance().Clear();
    }
    void TearDown() override {
        QuadBatch::GetInstance().Clear();
        ResourceManager::GetInstance().Clear();
        MeshFolderTest::TearDown();
    }

    // Two triangles over x, z in [-1000, 1000] with y = slope * x (the right side higher for a positive slope).
    Mesh* LoadGround(float slope = 0.0f) {
        xfixture::Model model;
        // The corners lie at x = -1000 and x = 1000, so a slope of 0.1 puts them at heights of
        // -100 and 100, with y = 0 along the middle where the jeeps start.
        model.positions = {{-1000, -1000 * slope, -1000},
                           {-1000, -1000 * slope, 1000},
                           {1000, 1000 * slope, 1000},
                           {1000, 1000 * slope, -1000}};
        model.faces = {{0, 1, 2}, {0, 2, 3}};
        model.faceMaterials = {0, 0};
        model.materials = {xfixture::Material{}};
        // The slope is part of the file name, so a flat and a sloping ground loaded in the same
        // test are two resources and not one cached mesh.
        return ResourceManager::GetInstance().GetMesh(
            Write("ground" + std::to_string(slope) + ".x", xfixture::TextFile(model)));
    }

    // One 20 x 20 quad in the object's z = 0 plane; its face normal is -z (toward an approach from -z), or +z
    // when `reversed`.
    Mesh* LoadWall(bool reversed = false) {
        xfixture::Model model;
        model.positions = {{-10, -10, 0}, {-10, 10, 0}, {10, 10, 0}, {10, -10, 0}};
        // Swapping two corners of each triangle turns its normal around. For 0, 1, 2 the edges are
        // (0, 20, 0) and (20, 20, 0), whose cross product points along -z.
        model.faces = reversed ? std::vector<std::vector<std::uint32_t>>{{0, 2, 1}, {0, 3, 2}}
                               : std::vector<std::vector<std::uint32_t>>{{0, 1, 2}, {0, 2, 3}};
        model.faceMaterials = {0, 0};
        model.materials = {xfixture::Material{}};
        return ResourceManager::GetInstance().GetMesh(
            Write(reversed ? "wall_r.x" : "wall.x", xfixture::TextFile(model)));
    }

    // A jeep standing on the flat ground, its first frame run.
    static void Settle(TestJeep& jeep) {
        // The jeep must already be at ride height for one frame to be enough. A failed ASSERT
        // leaves only this helper, so the calling test goes on and its own checks fail as well.
        jeep.DriveFrame();
        ASSERT_TRUE(jeep.OnGround());
        ASSERT_NEAR(jeep.GetPosition().y, kRideHeight, 1e-5f);
    }

    TestMap map_;
};

// Ten frames at 0.02 give 0.2. A hundred would give 2.0, so the cap of 1.3 is reached after 65.
// The wheels spin up by ten times the power per frame, 0.2 here, and stop at 10.
TEST_F(JeepGroundTest, ThrottleAcceleratesToTheCapAndTheJeepCoastsToADeadStop) {
    map_.ground = LoadGround();
    ASSERT_NE(map_.ground, nullptr);
    TestJeep jeep({0, kRideHeight, 0});
    Settle(jeep);

    for (int frame = 0; frame < 10; ++frame) jeep.DriveFrame(0.02f);
    EXPECT_NEAR(jeep.GetSpeed(), 0.2f, 1e-5f);  // no friction while the throttle is given
    EXPECT_NEAR(jeep.GetWheelSpin(), 2.0f, 1e-5f);
    for (int frame = 0; frame < 90; ++frame) jeep.DriveFrame(0.02f);
    EXPECT_NEAR(jeep.GetSpeed(), 1.3f, 1e-5f);
    EXPECT_NEAR(jeep.GetVelocity().z, 1.3f, 1e-5f);  // straight ahead along +z
    EXPECT_NEAR(jeep.GetPosition().y, kRideHeight, 1e-4f);
    EXPECT_EQ(jeep.GetWheelSpin(), 10.0f);

    // Released: 2 % per frame off the speed until it falls below 0.015, then exactly nothing.
    int frames = 0;
    float speed = jeep.GetSpeed();
    // From 1.3 at 2 % per frame it takes about 221 frames to fall below 0.015. The limit of 1000
    // keeps a jeep that does not stop from hanging the test.
    while (jeep.GetSpeed() > 0.0f && frames < 1000) {
        jeep.DriveFrame();
        ++frames;
        if (jeep.GetSpeed() > 0.0f) {
            EXPECT_NEAR(jeep.GetSpeed(), speed * 0.98f, 1e-5f);
            speed = jeep.GetSpeed();
        }
    }
    // `speed` holds the last speed above zero. It must not be below the standing limit itself, but
    // one more loss of 2 % must take it there, which places it between 0.015 and about 0.0153.
    EXPECT_GE(speed, 0.015f);
    EXPECT_LT(speed * 0.98f, 0.015f);
    EXPECT_EQ(jeep.GetVelocity(), (plat::Vec3{0, 0, 0}));
    EXPECT_FALSE(jeep.IsMoving());
}

// A hundred frames at 0.02 would reach 2.0 in either direction, so both runs end at their cap. The
// first frame of steering turns by 0.03 degrees, and the sign flips in reverse although the same
// key is held.
TEST_F(JeepGroundTest, ReversingIsCappedLowerAndTurnsTheOtherWay) {
    map_.ground = LoadGround();
    const struct Case {
        const char* what;
        float power;
        float cap;
        float turnSign;  // of the heading change with A held
    } cases[] = {
        {"forward", 0.02f, 1.3f, -1.0f},
        {"reverse", -0.02f, 0.8f, 1.0f},
    };
    // A new jeep for each direction, since the first one ends at speed with a turned heading.
    for (const Case& c : cases) {
        TestJeep jeep({0, kRideHeight, 0});
        Settle(jeep);
        for (int frame = 0; frame < 100; ++frame) jeep.DriveFrame(c.power);
        EXPECT_NEAR(jeep.GetSpeed(), c.cap, 1e-5f) << c.what;
        const float heading = jeep.GetRotation().y;
        jeep.DriveFrame(c.power, -1);
        EXPECT_NEAR(Turned(heading, jeep.GetRotation().y), c.turnSign * 0.03f, 1e-4f) << c.what;
    }
}

TEST_F(JeepGroundTest, AStandingJeepSteersItsWheelsButKeepsItsHeading) {
    map_.ground = LoadGround();
    TestJeep jeep({0, kRideHeight, 0});
    jeep.SetRotation({0, 30, 0});
    Settle(jeep);
    for (int frame = 1; frame <= 30; ++frame) {
        jeep.DriveFrame(0.0f, -1);
        // The wheels turn by 2 degrees per frame, so they reach -40 in frame 20. The ten frames
        // after that show that they stay there.
        EXPECT_EQ(jeep.GetWheelAngle(), std::max(-2.0f * static_cast<float>(frame), -40.0f)) << frame;
    }
    // The heading stays exactly at 30 because a jeep below the standing limit has its yaw speed
    // cleared in the same frame, before it can turn the body.
    EXPECT_EQ(jeep.GetRotation().y, 30.0f);
    EXPECT_EQ(jeep.GetYawSpeed(), 0.0f);
    // Released, the wheels come back by a tenth per frame and snap to straight.
    for (int frame = 0; frame < 200; ++frame) jeep.DriveFrame();
    // Losing a tenth per frame would approach zero without reaching it soon, so the exact 0 shows
    // the snap to straight.
    EXPECT_EQ(jeep.GetWheelAngle(), 0.0f);
}

TEST_F(JeepGroundTest, AfterLongSteeringTheTurnGoesOnAtFullRateUntilTheCentringBringsItBelowTheCap) {
    map_.ground = LoadGround();
    TestJeep jeep({0, kRideHeight, 0});
    Settle(jeep);
    for (int frame = 0; frame < 40; ++frame) jeep.DriveFrame(0.02f);
    for (int frame = 0; frame < 100; ++frame) jeep.DriveFrame(0.02f, -1);
    // The yaw speed itself is not capped: 100 frames at 0.03 add up to 3.0, far more than the 1.3
    // degrees by which the heading may turn in one frame.
    EXPECT_NEAR(jeep.GetYawSpeed(), 3.0f, 1e-4f);
    EXPECT_EQ(jeep.GetWheelAngle(), -40.0f);
    for (int frame = 1; frame <= 8; ++frame) {
        const float heading = jeep.GetRotation().y;
        jeep.DriveFrame(0.02f);
        // After the release the yaw speed loses a tenth per frame: 3.0 x 0.9^7 = 1.435 is still
        // over the cap, and 3.0 x 0.9^8 = 1.291 is the first value below it. So the jeep goes on
        // turning at 1.3 for seven frames.
        const float expected = frame <= 7 ? 1.3f : 1.291f;
        EXPECT_NEAR(-Turned(heading, jeep.GetRotation().y), expected, 1e-3f) << frame;
    }
    // Steering left from 0 takes the heading below zero many times over, so it has to be wrapped
    // into the range from 0 up to but not including 360.
    EXPECT_GE(jeep.GetRotation().y, 0.0f);
    EXPECT_LT(jeep.GetRotation().y, 360.0f);
}

TEST(JeepFrictionTest, FrictionGrowsWithTheSlideBeyondFortyFiveDegreesAndReversingStraightSlidesLeast) {
    const struct Case {
        float angle;  // between the heading (+z) and the motion, in degrees
        float keep;   // of the speed after one frame
    } cases[] = {{0, 0.98f}, {45, 0.98f}, {67.5f, 0.97f}, {90, 0.96f}, {112.5f, 0.97f}, {180, 0.98f}};
    for (const Case& c : cases) {
        TestJeep jeep;
        jeep.UpdateBodyMatrix();
        // Friction acts only on the ground, and no ground following runs here to set the flag.
        jeep.Flags() |= CharaFlag::kOnGround;
        const float radians = c.angle * 0.017453f;
        jeep.SetVelocity({std::sin(radians), 0.0f, std::cos(radians)});
        jeep.CalcMoveAngle();
        // The angle is turned into degrees with the rounded factor 57.3, which makes 180 come out
        // near 180.01. The tolerance allows for that.
        EXPECT_NEAR(jeep.GetMoveAngle(), c.angle, 0.02f);  // 57.3 degrees to the radian
        jeep.ApplyFriction();
        EXPECT_NEAR(jeep.GetSpeed(), c.keep, 1e-4f) << c.angle;
    }
}

TEST(JeepFrictionTest, NoFrictionUnderThrottleOrInTheAir) {
    TestJeep jeep;
    jeep.UpdateBodyMatrix();
    jeep.SetVelocity({0, 0, 1});
    // A new jeep does not have the ground flag yet, so it counts as airborne. The second call has
    // the ground but also the throttle, and either one alone prevents friction.
    jeep.ApplyFriction();  // airborne
    EXPECT_EQ(jeep.GetSpeed(), 1.0f);
    jeep.Flags() |= CharaFlag::kOnGround | CharaFlag::kThrottle;
    jeep.ApplyFriction();
    EXPECT_EQ(jeep.GetSpeed(), 1.0f);
}

TEST(JeepMoveAngleTest, ADotOfTwoUnitVectorsAboveOneGivesAngleZeroNotNaN) {
    // Normalising (0.1, 0, 0.6) gives a vector whose dot with itself is 1.0000001 in single precision.
    const plat::Vec3 motion{0.1f, 0.0f, 0.6f};
    // Checks the premise: if this product were not above 1 on some platform, the test would pass
    // without covering the case.
    ASSERT_GT(plat::Dot(plat::Normalize(motion), plat::Normalize(motion)), 1.0f);
    TestJeep jeep;
    // The third row of the body matrix is the forward axis. It is written directly to make heading
    // and motion the same vector, which a rotation would not reproduce to the last bit.
    jeep.PartMatrix(0) = plat::MatrixIdentity();
    jeep.PartMatrix(0).m[2][0] = 0.1f;
    jeep.PartMatrix(0).m[2][2] = 0.6f;
    jeep.SetVelocity(motion);
    jeep.CalcMoveAngle();
    EXPECT_EQ(jeep.GetMoveAngle(), 0.0f);
    jeep.LimitSpeed();
    jeep.Move();
    // An arc cosine of 1.0000001 is NaN and would spread from the angle into the heading and the
    // position, so the position is checked after the steps that follow.
    EXPECT_FALSE(std::isnan(jeep.GetPosition().x));
}

TEST(JeepSpeedTest, ASpeedBelowTheStandingLimitBecomesExactlyZeroAndClearsTheTurn) {
    TestJeep jeep;
    // Gives the jeep a yaw speed, so that the zero below is a change and not the starting value.
    jeep.SteerLeft();
    jeep.SetVelocity({0.01f, 0.0f, 0.01f});  // 0.0141
    jeep.LimitSpeed();
    EXPECT_EQ(jeep.GetVelocity(), (plat::Vec3{0, 0, 0}));
    EXPECT_EQ(jeep.GetYawSpeed(), 0.0f);
    // The whole vector is longer than 3, but the horizontal part is 1.0 and under the cap of 1.3,
    // so the fall must not be shortened.
    jeep.SetVelocity({0.0f, -3.0f, 1.0f});  // only the horizontal speed is capped
    jeep.LimitSpeed();
    EXPECT_EQ(jeep.GetVelocity(), (plat::Vec3{0, -3, 1}));
}

// Drops the jeep until the ground following puts it on the ground; the number of airborne frames.
int DropUntilLanded(TestJeep& jeep) {
    // `fall` follows the expected speed: 0.018 more in each airborne frame, so 0.18 after ten. The
    // landing frame is not counted, and the limit of 1000 ends the loop if the jeep finds no
    // ground.
    int airborne = 0;
    float fall = 0.0f;
    while (airborne < 1000) {
        jeep.DriveFrame();
        if (jeep.OnGround()) break;
        ++airborne;
        fall += 0.018f;
        EXPECT_NEAR(jeep.GetVelocity().y, -fall, 1e-4f);
    }
    return airborne;
}

TEST_F(JeepGroundTest, ADroppedJeepLandsKeepingItsDownwardSpeedWhichFrictionThenTakesAway) {
    map_.ground = LoadGround();
    TestJeep jeep({0, 10, 0});
    EXPECT_GT(DropUntilLanded(jeep), 10);
    // From 10 down to the ride height takes about 31 frames, and 31 x 0.018 is roughly 0.56.
    EXPECT_LT(jeep.GetVelocity().y, -0.5f);  // not cleared on landing
    // The probes measure from the start of the frame, so the body sits this frame's fall below the ride height.
    for (int frame = 0; frame < 200; ++frame) {
        // Checked before the next frame, because position and speed must come from the same one.
        EXPECT_NEAR(jeep.GetPosition().y, kRideHeight + jeep.GetVelocity().y, 1e-4f) << frame;
        jeep.DriveFrame();
    }
    EXPECT_NEAR(jeep.GetPosition().y, kRideHeight, 1e-4f);
    // After 200 frames at 2 % about 0.01 would still be left of the fall. That is under the
    // standing limit, which is what makes it exactly zero.
    EXPECT_EQ(jeep.GetVelocity(), (plat::Vec3{0, 0, 0}));
}

TEST_F(JeepGroundTest, APitchedJeepLevelsOutInTheAirAndTheGroundCorrectsTheRest) {
    map_.ground = LoadGround();
    TestJeep jeep({0, 10, 0});
    jeep.SetRotation({10, 0, -6});
    const int airborne = DropUntilLanded(jeep);
    // In the air pitch and roll lose 3 % per frame. With about 31 frames roughly 0.39 of them is
    // left, so 10 degrees become 3.9 and -6 become -2.3. The ground then takes off a little more,
    // hence the one-sided checks.
    const float levelled = std::pow(0.97f, static_cast<float>(airborne));
    EXPECT_NEAR(jeep.GetRotation().x, 10.0f * levelled, 0.5f);  // plus the first correction on landing
    EXPECT_LT(jeep.GetRotation().x, 10.0f * levelled);
    EXPECT_GT(jeep.GetRotation().z, -6.0f * levelled);
    for (int frame = 0; frame < 200; ++frame) jeep.DriveFrame();
    EXPECT_NEAR(jeep.GetRotation().x, 0.0f, 0.01f);
    EXPECT_NEAR(jeep.GetRotation().z, 0.0f, 0.01f);
}

TEST_F(JeepGroundTest, ThrottleInTheAirSpinsTheWheelsButAddsNoSpeed) {
    map_.ground = LoadGround();
    TestJeep jeep({0, 50, 0});
    jeep.DriveFrame();
    ASSERT_FALSE(jeep.OnGround());
    const plat::Vec3 before = jeep.GetVelocity();
    // Accel works along the body's forward axis, so the matrices are rebuilt for this frame first,
    // as DriveFrame does.
    jeep.UpdatePartFrames();
    jeep.Accel(0.02f);
    EXPECT_TRUE(jeep.GetFlags() & CharaFlag::kThrottle);
    EXPECT_EQ(jeep.GetVelocity(), before);
    EXPECT_NEAR(jeep.GetWheelSpin(), 0.2f, 1e-6f);
}

TEST_F(JeepGroundTest, ProbesThatMissCountZeroSoTheBodyRisesOverAHole) {
    map_.ground = LoadGround();
    const struct Case {
        const char* what;
        bool withGround;
    } cases[] = {{"past the ground's edge", true}, {"no ground at all", false}};
    for (const Case& c : cases) {
        map_.ground = c.withGround ? LoadGround() : nullptr;
        // x = 5000 is far outside the ground's 1000, so all probes miss. A miss counts as distance
        // zero and lifts the body by 2.33 in every frame: from 3 to 5.33 and then to 7.66. A
        // missing ground mesh acts the same.
        TestJeep jeep({5000, 3, 0});
        jeep.DriveFrame();
        EXPECT_NEAR(jeep.GetPosition().y, 3.0f + 2.33f, 1e-5f) << c.what;
        EXPECT_TRUE(jeep.OnGround()) << c.what;
        jeep.DriveFrame();
        EXPECT_NEAR(jeep.GetPosition().y, 3.0f + 2 * 2.33f, 1e-5f) << c.what;
    }
}

TEST_F(JeepGroundTest, OnASideSlopeTheRollGrowsUntilTheBodyLiesAlongTheGround) {
    map_.ground = LoadGround(0.1f);  // falls away to the left
    TestJeep jeep({0, kRideHeight, 0});
    jeep.DriveFrame();
    EXPECT_GT(jeep.GetRotation().z, 0.0f);
    // The slope runs across the jeep, so front and rear measure the same heights and the pitch is
    // left at exactly zero in the first frame.
    EXPECT_EQ(jeep.GetRotation().x, 0.0f);
    for (int frame = 0; frame < 300; ++frame) jeep.DriveFrame();
    // The arc tangent of 0.1 is 5.71 degrees. The roll closes in on it over many frames, which is
    // why the loop is so long.
    EXPECT_NEAR(jeep.GetRotation().z, std::atan(0.1f) * 57.3f, 0.05f);
    EXPECT_NEAR(jeep.GetRotation().x, 0.0f, 1e-3f);

    map_.ground = LoadGround();  // flat: a level body keeps pitch and roll
    TestJeep level({0, kRideHeight, 0});
    level.DriveFrame();
    EXPECT_EQ(level.GetRotation(), (plat::Vec3{0, 0, 0}));
}

TEST_F(JeepGroundTest, TyreMarksStartUnderAStandingJeepFollowTheMotionAndKeepTwoHundred) {
    map_.ground = LoadGround();
    TestJeep jeep({0, kRideHeight, 0});
    for (int frame = 0; frame < 5; ++frame) jeep.DriveFrame();
    // The standing jeep sets one mark per tyre and no more, although five frames have run.
    for (const auto& trail : jeep.GetTireMarks()) EXPECT_EQ(trail.size(), 1u);
    EXPECT_TRUE(QuadBatch::GetInstance().AlphaList().empty());  // a single mark queues nothing

    for (int frame = 0; frame < 400; ++frame) {
        // The trails queue their quads anew in each frame, so without this the list would hold the
        // quads of all 400 frames and the count below would be wrong.
        QuadBatch::GetInstance().Clear();
        jeep.DriveFrame(0.02f);
    }
    for (const auto& trail : jeep.GetTireMarks()) {
        EXPECT_EQ(trail.size(), 200u);
        const plat::Matrix& newest = trail.back();
        EXPECT_NEAR(newest.m[0][0], 1.0f, 1e-5f);  // across the motion
        EXPECT_NEAR(newest.m[2][2], 1.0f, 1e-5f);  // along it
        // The marks lie just above the ground: 0.93 - 0.6 - 0.3 = 0.03.
        EXPECT_NEAR(newest.Translation().y, kRideHeight - 0.6f - 0.3f, 0.02f);
    }
    const auto& quads = QuadBatch::GetInstance().AlphaList();
    // 200 marks are joined by 199 segments, and the four trails give 796 quads. The indices below
    // 199 are all in the first trail.
    ASSERT_EQ(quads.size(), 4u * 199u);
    // Per trail, oldest segment first: the newest 100 at alpha 120, the older ones fading toward 1.
    EXPECT_EQ(quads[0]->vertices[0].color, 0x01AAA08Cu);
    EXPECT_EQ(quads[98]->vertices[0].color, 0x76AAA08Cu);  // (200 - 101) x 1.2 = 118.8
    EXPECT_EQ(quads[99]->vertices[0].color, 0x78AAA08Cu);
    EXPECT_EQ(quads[198]->vertices[0].color, 0x78AAA08Cu);
    // Quad i among the older ones has alpha (i + 1) x 1.2 with the fraction cut off: for i = 50
    // that is 61.2, so 61.
    EXPECT_EQ(quads[50]->vertices[0].color, static_cast<plat::Color>(static_cast<int>(51 * 1.2f)) << 24 | 0xAAA08C);
    EXPECT_NEAR(quads[0]->vertices[1].x - quads[0]->vertices[0].x, 0.4f, 1e-4f);  // 0.4 wide across the motion
    EXPECT_NEAR(quads[198]->vertices[2].v, 199.0f / 200.0f, 1e-6f);
    // Each segment runs from a mark's two edge points to the next mark's, exactly as the marks place them.
    const auto& firstTrail = jeep.GetTireMarks().front();
    const auto corner = [&](std::size_t quad, int k) {
        const QUAD_VERTEX& v = quads[quad]->vertices[k];
        return plat::Vec3{v.x, v.y, v.z};
    };
    // The oldest segment, one in the fading part and the newest. Exact equality matters because
    // neighbouring segments share their edge points, and a rounding difference would open gaps in
    // the trail.
    for (std::size_t i : {std::size_t{0}, std::size_t{97}, std::size_t{198}}) {
        EXPECT_EQ(corner(i, 0), plat::TransformCoord({-0.2f, 0.0f, 0.0f}, firstTrail[i])) << i;
        EXPECT_EQ(corner(i, 1), plat::TransformCoord({0.2f, 0.0f, 0.0f}, firstTrail[i])) << i;
        EXPECT_EQ(corner(i, 2), plat::TransformCoord({0.2f, 0.0f, 0.0f}, firstTrail[i + 1])) << i;
        EXPECT_EQ(corner(i, 3), plat::TransformCoord({-0.2f, 0.0f, 0.0f}, firstTrail[i + 1])) << i;
    }
}

TEST_F(JeepGroundTest, TheDrawnFramesShowTheStartOfTheFrame) {
    map_.ground = LoadGround();
    TestJeep jeep({0, kRideHeight, 0});
    Settle(jeep);
    for (int frame = 0; frame < 20; ++frame) jeep.DriveFrame(0.02f);
    // Taken before the frame runs, because the matrices are built from this position and not from
    // the one after the move.
    const plat::Vec3 start = jeep.GetPosition();
    jeep.DriveFrame(0.02f);
    EXPECT_EQ(jeep.GetMatrix("body")->Translation(), start);
    EXPECT_GT(jeep.GetPosition().z, start.z);
    // The tyres hang from the body at their offsets plus the suspension; the turret and the gun above it.
    const plat::Vec3 rearRight = jeep.GetMatrix("tire_rr")->Translation() - start;
    EXPECT_NEAR(rearRight.x, 0.9f, 1e-4f);
    EXPECT_NEAR(rearRight.z, -1.0f, 1e-4f);
    // The suspension shift is added to the tyre's own offset and stays within 0.1 either way.
    EXPECT_NEAR(rearRight.y, -0.6f + jeep.GetTireShift(3).y, 1e-4f);
    EXPECT_LE(std::fabs(jeep.GetTireShift(3).y), 0.1f);
    const plat::Vec3 gun = jeep.GetMatrix("turret_z")->Translation() - start;
    EXPECT_NEAR(gun.y, 1.0f, 1e-4f);
    EXPECT_NEAR(gun.z, -0.2f, 1e-4f);
    // An unknown part name falls back to the body matrix, so a misspelt name gives a wrong place
    // and not a null pointer.
    EXPECT_EQ(jeep.GetMatrix("no such part"), jeep.GetMatrix("body"));
}

// ---- Map objects ----

struct WallCase {
    // `position` and `velocity` describe the jeep before the collision step, and `after` is where
    // it must stand. `hit` says whether the speed is cut as well.
    const char* what;
    plat::Matrix world;
    float hitRadius;
    bool reversed;  // the face's normal points along the motion
    plat::Vec3 position, velocity;
    plat::Vec3 after;
    bool hit;
};

// A map of objects with collision meshes (the fixture's map holds only places and push radii).
class WallMap : public TestMap {
public:
    // The objects are owned by this map and handed out by reference, so it has to outlive the
    // collision step.
    std::size_t GetObjectCount() const override { return walls.size(); }
    Object& GetObject(std::size_t index) const override { return *walls[index]; }
    std::vector<std::unique_ptr<WallObject>> walls;
};

// The wall is at z = 10 and the sphere radius is 2.4, so a struck jeep ends at z = 7.6 and keeps
// 0.6 of its speed, 0.5 becoming 0.3. In the 45 degree case x stays 0: the push follows the face
// and not the motion.
TEST_F(JeepGroundTest, MapObjectsPushTheJeepBackToItsSphereRadiusAlongTheStruckFace) {
    Mesh* wall = LoadWall();
    Mesh* reversed = LoadWall(true);
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(reversed, nullptr);
    const float diagonal = 0.5f / std::sqrt(2.0f);
    const plat::Matrix ahead = plat::MatrixTranslation(0, 0, 10);
    // The rotation is applied before the translation, so the wall turns about its own middle and
    // then stands at x = 10, facing along x.
    const plat::Matrix turned = plat::MatrixRotationY(90.0f * 0.017453f) * plat::MatrixTranslation(10, 0, 0);
    const WallCase cases[] = {
        {"head on", ahead, 5, false, {0, 1, 8}, {0, 0, 0.5f}, {0, 1, 7.6f}, true},
        {"normal along the motion", ahead, 5, true, {0, 1, 8}, {0, 0, 0.5f}, {0, 1, 7.6f}, true},
        {"at 45 degrees", ahead, 5, false, {0, 1, 8}, {diagonal, 0, diagonal}, {0, 1, 7.6f}, true},
        {"a turned object", turned, 5, false, {8, 1, 0}, {0.5f, 0, 0}, {7.6f, 1, 0}, true},
        {"still out of reach", ahead, 5, false, {0, 1, 5}, {0, 0, 0.5f}, {0, 1, 5}, false},
        {"beyond the hit radius", ahead, 0.1f, false, {3, 1, 8}, {0, 0, 0.5f}, {3, 1, 8}, false},
        {"driving away", ahead, 5, false, {0, 1, 8}, {0, 0, -0.5f}, {0, 1, 8}, false},
        {"standing", ahead, 5, false, {0, 1, 8}, {0, 0, 0}, {0, 1, 8}, false},
    };
    for (const WallCase& c : cases) {
        WallMap walls;
        walls.walls.push_back(std::make_unique<WallObject>(c.world, c.hitRadius, c.reversed ? reversed : wall));
        TestJeep jeep(c.position);
        jeep.SetVelocity(c.velocity);
        // The collision step runs alone. The velocity has not been added to the position, so rows
        // without a hit must come out exactly where they began.
        jeep.CollideMapObjects();
        const plat::Vec3 p = jeep.GetPosition();
        EXPECT_NEAR(p.x, c.after.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, c.after.y, 1e-4f) << c.what;
        EXPECT_NEAR(p.z, c.after.z, 1e-4f) << c.what;
        EXPECT_NEAR(jeep.GetSpeed(), plat::Length(c.velocity) * (c.hit ? 0.6f : 1.0f), 1e-5f) << c.what;
    }
}

TEST(JeepObjectTest, AnObjectWithoutACollisionMeshDoesNotStopTheJeep) {
    WallMap walls;
    walls.walls.push_back(std::make_unique<WallObject>(plat::MatrixTranslation(0, 0, 10), 5.0f, nullptr));
    // At z = 9 the jeep is 1 unit from the object, inside both its hit radius and the jeep's
    // sphere. The missing mesh is therefore the only reason for not being stopped.
    TestJeep jeep({0, 1, 9});
    jeep.SetVelocity({0, 0, 0.5f});
    jeep.CollideMapObjects();
    EXPECT_EQ(jeep.GetPosition(), (plat::Vec3{0, 1, 9}));
    EXPECT_EQ(jeep.GetSpeed(), 0.5f);
}

// ---- The gun ----

TEST(JeepGunTest, HeldFireShootsEverySeventhFrameAndAOneFrameReleaseRestartsTheRhythm) {
    TestJeep jeep;
    jeep.UpdatePartFrames();
    jeep.StartFire();
    std::vector<int> shots;
    for (int frame = 0; frame < 22; ++frame) {
        jeep.GunFrame();
        // The flash counter is 1 exactly in the frame of a shot, which makes it a way to see shots
        // without a bullet pool.
        if (jeep.GetMuzzleFlashFrame() == 1) shots.push_back(frame);
    }
    EXPECT_EQ(shots, (std::vector<int>{0, 7, 14, 21}));
    EXPECT_EQ(jeep.GetGunSpinSpeed(), 40.0f);
    jeep.StopFire();
    // One frame without fire puts the counter back to 0. The next press therefore shoots at once
    // and does not wait for the rest of the seven frames.
    jeep.GunFrame();
    EXPECT_EQ(jeep.GetMuzzleFlashFrame(), 0);
    jeep.StartFire();
    jeep.GunFrame();
    EXPECT_EQ(jeep.GetMuzzleFlashFrame(), 1);
}

TEST(JeepGunTest, EachShotLeavesThePoolFromTheMuzzleAlongTheBarrelAndThrowsACasing) {
    TestJeep jeep({5, 1, 0});
    jeep.SetName("player");
    jeep.CreateBulletManager(20, "normal");
    jeep.GetBulletManager()->SetOwnerTag("player");
    jeep.SetRotation({0, 90, 0});
    jeep.UpdatePartFrames();
    jeep.StartFire();
    // Fifteen frames hold the shots of frames 0, 7 and 14, hence three bullets and three casings.
    for (int frame = 0; frame < 15; ++frame) jeep.GunFrame();
    const BulletManager& pool = *jeep.GetBulletManager();
    EXPECT_EQ(pool.CountInFlight(), 3u);
    EXPECT_EQ(pool.CountActiveCartridges(), 3u);
    const BulletBase& first = *pool.GetBullets()[0];
    // Two units ahead of the gun (turret 0.4 back and gun 0.2 ahead of it on the body), heading along +x.
    EXPECT_NEAR(first.GetStartPosition().x, 5.0f - 0.4f + 0.2f + 2.0f, 1e-4f);
    // The jeep's height of 1 plus 0.5 for the turret and 0.5 for the gun.
    EXPECT_NEAR(first.GetStartPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(first.GetOwnerTag(), "player");
}

TEST(JeepGunTest, ContinuousFireOverheatsOnTheFiveHundredFirstFrameAndLocksTheGunFourHundredFrames) {
    TestJeep jeep;
    jeep.UpdatePartFrames();
    jeep.StartFire();
    int frames = 0;
    // A frame of fire adds 0.002, so 500 frames bring the heat to 1 and the next one overheats the
    // gun.
    while (!(jeep.GetFlags() & CharaFlag::kOverheated) && frames < 1000) {
        jeep.GunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 501);
    EXPECT_FALSE(jeep.GetFlags() & CharaFlag::kFiring);
    // The cool-down already counts the frame of the overheat: heat 1, then 0.005 off.
    EXPECT_EQ(jeep.GetOverheatCounter(), 1);
    EXPECT_NEAR(jeep.GetGunHeat(), 0.995f, 1e-6f);

    // The lock counts frames and does not look at the heat: at 0.005 per frame the gun is cold
    // after about 200, yet it stays locked until frame 400.
    for (int frame = 2; frame <= 399; ++frame) {
        jeep.StartFire();  // refused while locked
        jeep.GunFrame();
        EXPECT_NE(jeep.GetMuzzleFlashFrame(), 1) << frame;
        EXPECT_EQ(jeep.GetOverheatCounter(), frame);
    }
    EXPECT_EQ(jeep.GetGunHeat(), 0.0f);  // cold long before the lock ends
    jeep.GunFrame();
    EXPECT_FALSE(jeep.GetFlags() & CharaFlag::kOverheated);
    EXPECT_EQ(jeep.GetOverheatCounter(), 0);
    jeep.StartFire();
    jeep.GunFrame();
    EXPECT_EQ(jeep.GetMuzzleFlashFrame(), 1);  // may fire again at once
}

TEST(JeepGunTest, AReleasedGunCoolsToTheFloorOfOneFramesHeat) {
    TestJeep jeep;
    jeep.SetGunHeat(0.9f);
    for (int frame = 0; frame < 300; ++frame) jeep.GunFrame();
    // 0.9 is gone after about 180 frames. A gun that is not locked then rests at 0.002 and not at
    // 0, unlike the overheated one above.
    EXPECT_NEAR(jeep.GetGunHeat(), 0.002f, 1e-4f);
    for (int frame = 0; frame < 10; ++frame) jeep.GunFrame();
    EXPECT_EQ(jeep.GetGunHeat(), 0.002f);
}

TEST(JeepGunTest, TheBarrelsSpinDownBelowTwoIn149FramesAndThenStop) {
    TestJeep jeep;
    jeep.StartFire();
    // One frame of fire is enough to bring the barrels to their full 40, from which the spin-down
    // is counted.
    jeep.GunFrame();
    jeep.StopFire();
    int frames = 0;
    while (jeep.GetGunSpinSpeed() > 0.0f) {
        jeep.GunFrame();
        ++frames;
    }
    // The count fits a loss of 2 % per frame: 40 x 0.98^148 is 2.01 and 40 x 0.98^149 is 1.97, the
    // first value below 2, which is then set to zero.
    EXPECT_EQ(frames, 149);
}

TEST(JeepGunTest, FiringQueuesTheFlashWithItsHalfImageOnlyOnTheFrameOfAShot) {
    QuadBatch& batch = QuadBatch::GetInstance();
    batch.Clear();
    TestJeep jeep;
    jeep.UpdatePartFrames();
    jeep.StartFire();
    jeep.GunFrame();
    jeep.GunFrame();
    // Both frames queue a flash while the trigger is held, but the images differ: the frame of the
    // shot uses the texture from 0.5 to 1.0.
    ASSERT_EQ(batch.AdditiveList().size(), 2u);
    EXPECT_EQ(batch.AdditiveList()[0]->vertices[0].u, 0.5f);
    EXPECT_EQ(batch.AdditiveList()[0]->vertices[1].u, 1.0f);
    EXPECT_EQ(batch.AdditiveList()[1]->vertices[1].u, 0.0f);
    // The flash sits at its offset in the barrel frame: turret 0.5 and gun 0.5 up, 1.2 ahead of the gun.
    const plat::Vec3 flash = batch.AdditiveList()[0]->world.Translation();
    EXPECT_NEAR(flash.y, 1.5f, 1e-4f);
    EXPECT_NEAR(flash.z, -0.4f + 0.2f + 1.2f, 1e-4f);
    batch.Clear();
}

TEST(JeepGunTest, TheFireDirectionIsTheBarrelsForwardAxis) {
    TestJeep jeep;
    jeep.SetRotation({0, 90, 0});
    jeep.UpdatePartFrames();
    plat::Vec3 direction;
    // The result is written into the argument and returned as a reference to it, so the caller's
    // vector has to live as long as the returned reference is used.
    const plat::Vec3& returned = jeep.GetFireDir(direction);
    EXPECT_EQ(&returned, &direction);
    EXPECT_NEAR(direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(direction.z, 0.0f, 1e-4f);  // 90 x 0.017453 is a hair short of a right angle
}

// ---- The wreck ----

TEST(JeepWreckTest, TyresComeOffWithAnEvenChanceAndFlyOutwardFromWhereTheyWere) {
    bool allStayed = false, frontRightFlew = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Fixed seeds make the random outcome the same in each run. Forty of them are enough to
        // meet both a wreck that keeps all its tyres and one that loses the front right.
        plat::SeedRandom(seed);
        TestJeep jeep({3, 1, 2});
        jeep.UpdatePartFrames();
        jeep.StartExplosion();
        EXPECT_EQ(jeep.GetDestructionState(), 1);
        const plat::Vec3 jump = jeep.GetWreckVelocity();
        EXPECT_GE(jump.y, 0.6f - 1e-6f);
        EXPECT_LE(jump.y, 1.0f + 1e-6f);
        int detached = 0;
        for (int i = 0; i < JeepBase::kTireCount; ++i) {
            const TIRE_INFO& tire = *jeep.GetTireParts()[static_cast<std::size_t>(i)];
            if (!tire.detached) continue;
            ++detached;
            // Even indices are on the left, and 2 and 3 are at the rear.
            const bool left = i % 2 == 0, rear = i >= 2;
            EXPECT_TRUE(left ? tire.velocity.x <= 0.0f : tire.velocity.x == 0.0f) << seed << " tyre " << i;
            EXPECT_TRUE(rear ? tire.velocity.z <= 0.0f : tire.velocity.z == 0.0f) << seed << " tyre " << i;
            EXPECT_GE(tire.velocity.y, 0.2f - 1e-6f);
            // Coming off changes what the shift means: it was an offset from the body and is now a
            // place in the world, starting where the tyre was drawn.
            EXPECT_EQ(jeep.GetTireShift(i),
                      jeep.GetMatrix(i == 1       ? "tire_fr"
                                         : i == 0 ? "tire_fl"
                                         : i == 2 ? "tire_rl"
                                                  : "tire_rr")
                          ->Translation());
            if (i == 1) frontRightFlew = true;
        }
        if (detached == 0) allStayed = true;
        // One frame later a flown tyre is where its velocity took it, outside the body's frame.
        const plat::Vec3 before = jeep.GetTireShift(1);
        const plat::Vec3 flight = jeep.GetTireParts()[1]->velocity;
        // Position and velocity were copied before this call because it changes both. The tyre
        // moves by its old velocity first and loses 0.02 of its upward speed afterwards.
        jeep.UpdateExplosion();
        if (jeep.GetTireParts()[1]->detached) {
            EXPECT_EQ(jeep.GetTireShift(1), before + flight);
            EXPECT_EQ(jeep.GetTireParts()[1]->velocity.y, flight.y - 0.02f);
            jeep.UpdatePartFrames();
            // After a rebuild the loose tyre's matrix stands at the shift itself, without the
            // body's matrix.
            EXPECT_EQ(jeep.GetMatrix("tire_fr")->Translation(), jeep.GetTireShift(1));
        }
    }
    EXPECT_TRUE(allStayed);
    EXPECT_TRUE(frontRightFlew);
}

TEST_F(JeepGroundTest, AFallingWreckBouncesAtThreeTenthsAndLiesStillKeepingItsTumble) {
    map_.ground = LoadGround();
    TestJeep jeep({0, 4, 0});
    jeep.SetGravity(0.018f);
    jeep.SetWreck({0, 0, 0}, 5.0f);
    float lastFall = 0.0f;
    bool bounced = false;
    for (int frame = 0; frame < 400; ++frame) {
        jeep.UpdateBodyMatrix();
        // Read before the step, because the bounce replaces it. Gravity is added first and the sum
        // is then reversed: a fall of -0.3 becomes -0.318 and comes back up as about 0.095.
        const float falling = jeep.GetWreckVelocity().y;
        jeep.UpdateExplosion();
        const float now = jeep.GetWreckVelocity().y;
        if (!bounced && now > 0.0f) {
            bounced = true;
            EXPECT_NEAR(now, -0.3f * (falling - 0.018f), 1e-5f);
        }
        lastFall = now;
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(lastFall, 0.0f);
    EXPECT_EQ(jeep.GetWreckVelocity(), (plat::Vec3{0, 0, 0}));
    EXPECT_EQ(jeep.GetWreckSpinSpeed(), 0.0f);
    // Coming to rest clears the spin speed but not the rotation gathered so far, so the wreck
    // stays lying as it fell.
    EXPECT_FALSE(jeep.GetWreckTumble() == plat::MatrixIdentity());
    EXPECT_NEAR(jeep.GetPosition().y, 0.5f, 0.1f);
    // The counter goes on while the wreck lies still. Vanishing by elapsed frames depends on that.
    EXPECT_EQ(jeep.GetExplosionCounter(), 400);
}

// ---- Parts ----

TEST(JeepPartsTest, PartTablesAndEmptyMeshSlots) {
    TestJeep jeep;
    EXPECT_EQ(jeep.GetPartMatrixCount(), 7u);
    EXPECT_EQ(jeep.GetPartMeshCount(), 7u);
    // The addresses are compared to fix which slot a name stands for. The order has to match the
    // indices used elsewhere, such as 3 for the rear left tyre.
    EXPECT_EQ(jeep.GetMatrix("turret_xy"), &jeep.PartMatrix(5));
    EXPECT_EQ(jeep.GetMatrix("tire_rl"), &jeep.PartMatrix(3));
    Mesh coll;
    jeep.SetMesh(JeepBase::kCollisionMesh, &coll);
    EXPECT_EQ(jeep.GetMesh("coll"), &coll);
    EXPECT_EQ(jeep.GetCollisionMesh(), &coll);
    // With all slots empty the collision mesh must be null. This also removes the pointer to
    // `coll`, which is destroyed before the jeep.
    for (std::size_t slot = 0; slot < 7; ++slot) jeep.SetMesh(slot, nullptr);
    EXPECT_EQ(jeep.GetCollisionMesh(), nullptr);
    jeep.SetHitPoints(50);
    jeep.Damage(100.0f);  // bullets take the hit points, not the jeep
    EXPECT_EQ(jeep.GetHitPoints(), 50);
}

// A jeep exactly as the constructor makes it.
class PlainJeep : public JeepBase {
public:
    void Update() override {}
};

TEST_F(JeepGroundTest, TheConstructorTakesTheGamesDataFileAndItsOwnNumbers) {
    // Nothing is set by hand here, so these values come from the constructor and the data file.
    // They are the numbers TestJeep repeats, and a change in the data has to be made in both
    // places.
    PlainJeep jeep;
    EXPECT_EQ(jeep.GetHeight(), 0.33f);
    EXPECT_EQ(jeep.GetCollisionRadius(), 2.5f);
    EXPECT_EQ(jeep.GetSphereRadius(), 2.4f);
    EXPECT_EQ(jeep.GetTireOffset(0), (plat::Vec3{-0.9f, -0.6f, 1.35f}));
    EXPECT_EQ(jeep.GetTireOffset(3), (plat::Vec3{0.9f, -0.6f, -1.0f}));
    EXPECT_EQ(jeep.GetTurretOffset(), (plat::Vec3{0, 0.5f, -0.4f}));
    EXPECT_EQ(jeep.GetBarrelOffset(), (plat::Vec3{0, 0.5f, 0.2f}));
    for (const char* part : {"body", "tire", "turret_xy", "turret_z", "breaktire", "break", "coll"})
        EXPECT_NE(jeep.GetMesh(part), nullptr) << part;
    EXPECT_NE(jeep.GetMuzzleFlashTexture(), nullptr);
    EXPECT_NE(jeep.GetReticleTexture(), nullptr);
    EXPECT_EQ(jeep.GetGravity(), 0.018f);
    EXPECT_EQ(jeep.GetExplosionSize(), 20.0f);
    EXPECT_EQ(jeep.GetTireParts().size(), 4u);
    EXPECT_EQ(jeep.GetTireMarks().size(), 4u);
    EXPECT_EQ(jeep.GetWreckTumble(), plat::MatrixIdentity());
}

// The main pass only: this suite draws nothing into the shadow map.
class JeepDrawTest : public toon_testing::ToonSceneTest {
protected:
    // Clears, lets `draw` draw and reads the frame back.
    template <typename Draw>
    void DrawFrame(Draw draw) {
        // The frame's light and the cleared target must be in place before drawing, and the
        // picture is read back last because IsBackground looks at that copy.
        SetFrame(toon_testing::kSlantedLight);
        device().Clear(plat::ClearTarget | plat::ClearDepth, 0xFF000000, 1.0f, 0);
        draw();
        ReadFrame();
    }
};

TEST_F(JeepDrawTest, TheIntactJeepAndTheWreckDrawOnlyInTheirOwnStateAndEmptySlotsDrawNothing) {
    Mesh* box = LoadModel("box.x", toon_testing::Box({-2, 0, -2}, {2, 2, 2}));
    ASSERT_NE(box, nullptr);
    TestJeep jeep;
    // The constructor loads the game's meshes, so all slots are emptied first. After that a
    // visible pixel can come only from the box.
    for (std::size_t slot = 0; slot < 7; ++slot) jeep.SetMesh(slot, nullptr);
    jeep.UpdatePartFrames();
    DrawFrame([&] { jeep.Draw(); });
    EXPECT_TRUE(IsBackground(kWidth / 2, kHeight / 2));

    jeep.SetMesh(JeepBase::kBodyMesh, box);
    DrawFrame([&] { jeep.Draw(); });
    EXPECT_FALSE(IsBackground(kWidth / 2, kHeight / 2));
    // The jeep is still intact, so drawing the broken form must leave the picture empty.
    DrawFrame([&] { jeep.DrawBroken(); });
    EXPECT_TRUE(IsBackground(kWidth / 2, kHeight / 2));
    EXPECT_EQ(ToonShader::GetInstance().effect->GetFloat("RefPower"), 0.0f);  // set back after the jeep

    jeep.StartExplosion();
    // The box moves from the intact slot to the broken one, so the two calls below show that Draw
    // leaves the broken mesh alone and DrawBroken uses it once the explosion has begun.
    jeep.SetMesh(JeepBase::kBodyMesh, nullptr);
    jeep.SetMesh(JeepBase::kBrokenBodyMesh, box);
    DrawFrame([&] { jeep.Draw(); });
    EXPECT_TRUE(IsBackground(kWidth / 2, kHeight / 2));
    DrawFrame([&] { jeep.DrawBroken(); });
    EXPECT_FALSE(IsBackground(kWidth / 2, kHeight / 2));
}

}  // namespace
