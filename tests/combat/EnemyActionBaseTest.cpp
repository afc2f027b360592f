// The enemy behaviour states: a jeep's attack distances (chase, then brake and fire) and its short-way turn, a
// tank's range keeping, turn rates, zero elevation case, firing rhythm and recoil rocking, a plane's take-off run
// and climb and its fall as a wreck, and the slots a state does not serve.
#include "combat/enemies/EnemyActionBase.h"

#include "combat/bullets/BulletManager.h"
#include "combat/enemies/EnemyJeep.h"
#include "combat/enemies/EnemyPlane.h"
#include "combat/enemies/EnemyTank.h"
#include "tests/combat/EnemyFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using enemy_testing::EnemyTest;

bool Has(const CharaBase& chara, std::uint8_t bits) { return (chara.GetFlags() & bits) != 0; }

struct JeepRangeCase {
    float distance;
    bool throttle, fires;
};

TEST_F(EnemyTest, AnAttackingJeepChasesBeyond50AndBrakesAndFiresWithin) {
    const JeepRangeCase cases[] = {{60.0f, true, false}, {30.0f, false, true}};
    for (const JeepRangeCase& c : cases) {
        SCOPED_TRACE(c.distance);
        Enemies().Clear();
        PlayerStanding({0.0f, 0.0f, c.distance});
        auto* jeep = Add<EnemyJeep>("jeep,0,0,0");
        ASSERT_NE(jeep, nullptr);
        jeep->SetAttackOffset(0.0f);
        jeep->SetActionAttack();
        jeep->Flags() |= CharaFlag::kOnGround;
        jeep->SetVelocity({0.0f, 0.0f, 0.5f});
        jeep->Update();
        EXPECT_EQ(Has(*jeep, CharaFlag::kThrottle), c.throttle);
        EXPECT_EQ(Has(*jeep, CharaFlag::kFiring), c.fires);
        if (c.throttle) {
            EXPECT_GT(jeep->GetVelocity().z, 0.5f);
        } else {
            EXPECT_LT(jeep->GetVelocity().z, 0.5f * 0.97f);
        }
    }
}

// The jeep faces -x (heading -90). A target at heading 95 is 185 degrees to its right, which is 175 to its left.
TEST_F(EnemyTest, AJeepTurnsTheShortWayToItsTarget) {
    const float targetHeadings[] = {95.0f, 85.0f};
    for (float heading : targetHeadings) {
        SCOPED_TRACE(heading);
        Enemies().Clear();
        const float radians = heading * 0.017453f;
        PlayerStanding({std::sin(radians) * 60.0f, 0.0f, std::cos(radians) * 60.0f});
        auto* jeep = Add<EnemyJeep>("jeep,0,0,270");
        ASSERT_NE(jeep, nullptr);
        jeep->SetAttackOffset(0.0f);
        jeep->SetActionAttack();
        jeep->Update();
        if (heading == 95.0f) {
            EXPECT_LT(jeep->GetWheelAngle(), 0.0f);  // left
        } else {
            EXPECT_GT(jeep->GetWheelAngle(), 0.0f);  // right
        }
    }
}

// From straight behind the player, the offset's point lies 13 degrees to one side: outside the steering's dead
// zone.
TEST_F(EnemyTest, JeepsWithDifferentOffsetsChaseDifferentPointsBesideThePlayer) {
    const float offsets[] = {-30.0f, 30.0f};
    for (float offset : offsets) {
        SCOPED_TRACE(offset);
        Enemies().Clear();
        PlayerStanding({0.0f, 0.0f, 0.0f});
        auto* jeep = Add<EnemyJeep>("jeep,0,-100,0");
        ASSERT_NE(jeep, nullptr);
        jeep->SetAttackOffset(offset);
        jeep->SetActionAttack();
        for (int frame = 0; frame < 60; ++frame) jeep->Update();
        EXPECT_GT(jeep->GetPosition().x * offset, 0.0f);
    }
}

struct TankRangeCase {
    float distance;
    float startSpeed, speed;
};

TEST_F(EnemyTest, AnAttackingTankDrivesCloserBeyond80BacksOffInside40AndCoastsBetween) {
    const TankRangeCase cases[] = {
        {100.0f, 0.0f, 0.01f},
        {30.0f, 0.0f, -0.01f},
        {60.0f, 0.2f, 0.2f * 0.95f},
    };
    for (const TankRangeCase& c : cases) {
        SCOPED_TRACE(c.distance);
        Enemies().Clear();
        auto* tank = Add<EnemyTank>("tank,0,0,0");
        ASSERT_NE(tank, nullptr);
        PlayerStanding({0.0f, tank->GetPosition().y, c.distance});
        tank->SetSpeed(c.startSpeed);
        tank->SetActionAttack();
        tank->Update();
        EXPECT_NEAR(tank->GetSpeed(), c.speed, 1e-6f);
        EXPECT_TRUE(Has(*tank, CharaFlag::kFiring));
    }
}

TEST_F(EnemyTest, ATanksBodyTurnsAtMost0point7AFrameItsTurretAndBarrelAtMost1point3) {
    auto* tank = Add<EnemyTank>("tank,0,0,0");
    ASSERT_NE(tank, nullptr);
    // Straight to the right and level: the barrel has no elevation to find (a zero direction in its plane).
    PlayerStanding({100.0f, tank->GetPosition().y, 0.0f});
    tank->SetActionAttack();
    tank->Update();
    EXPECT_FLOAT_EQ(tank->GetRotation().y, 0.7f);
    EXPECT_FLOAT_EQ(tank->GetTurretYaw(), 1.3f);
    EXPECT_EQ(tank->GetBarrelPitch(), 0.0f);
    for (int frame = 0; frame < 200; ++frame) {
        const float heading = tank->GetRotation().y;
        tank->Update();
        EXPECT_LE(std::fabs(tank->GetRotation().y - heading), 0.7f + 1e-5f);
        ASSERT_FALSE(std::isnan(tank->GetBarrelPitch()));
    }

    // High above and ahead: the barrel rises (toward -45) by 1.3 a frame.
    Enemies().Clear();
    tank = Add<EnemyTank>("tank,0,0,0");
    PlayerStanding({0.0f, 50.0f, 60.0f});
    tank->SetActionAttack();
    tank->Update();
    EXPECT_FLOAT_EQ(tank->GetBarrelPitch(), -1.3f);
}

TEST_F(EnemyTest, AnAttackingTankShellsEvery240FramesAndRocksFor140FramesAfterEachShell) {
    auto* tank = Add<EnemyTank>("tank,0,0,0");
    ASSERT_NE(tank, nullptr);
    PlayerStanding({0.0f, tank->GetPosition().y, 60.0f});
    tank->SetActionAttack();
    const BulletManager& shells = *tank->GetBulletManager();
    for (int frame = 1; frame < 240; ++frame) {
        tank->Update();
        ASSERT_EQ(shells.CountInFlight(), 0u) << frame;
    }
    // A new tank rocks with the amplitude it was built with, then stops.
    EXPECT_EQ(tank->GetRecoilCounter(), TankBase::kRockingFrames);
    const plat::Vec3 settled = tank->GetRotation();
    tank->Update();
    EXPECT_EQ(shells.CountInFlight(), 1u);
    EXPECT_EQ(tank->GetRecoilCounter(), 1u);
    for (int frame = 0; frame < 10; ++frame) tank->Update();
    EXPECT_GT(std::fabs(tank->GetRotation().x - settled.x), 0.1f);  // the shot rocks it again
}

TEST_F(EnemyTest, APlaneClimbsOnlyAfter180FramesAt1point3AndThenAcceleratesTo2) {
    auto* plane = Add<EnemyPlane>("plane,0,-1500,0,fly");
    ASSERT_NE(plane, nullptr);
    for (int frame = 0; frame < 1000; ++frame) plane->Update();
    auto* fly = dynamic_cast<ActionFly*>(plane->GetAction());
    ASSERT_NE(fly, nullptr);
    EXPECT_NEAR(plat::Length(plane->GetVelocity()), 1.0f, 1e-3f);
    EXPECT_EQ(fly->GetClimbCounter(), 0u);
    EXPECT_EQ(plane->GetRotation().x, 0.0f);

    plane->SetVelocity({0.0f, 0.0f, 1.3f});
    for (int frame = 0; frame < 180; ++frame) plane->Update();
    EXPECT_EQ(fly->GetClimbCounter(), ActionFly::kTakeOffFrames);
    EXPECT_EQ(plane->GetRotation().x, 0.0f);
    EXPECT_NEAR(plat::Length(plane->GetVelocity()), 1.3f, 1e-5f);
    plane->Update();
    EXPECT_LT(plane->GetRotation().x, 0.0f);  // the nose comes up
    for (int frame = 0; frame < 1000; ++frame) plane->Update();
    EXPECT_LE(plat::Length(plane->GetVelocity()), 2.0f + 1e-5f);
    EXPECT_GT(plat::Length(plane->GetVelocity()), 1.9f);
    EXPECT_GT(plane->GetPosition().y, 100.0f);
    EXPECT_FALSE(Has(*plane, CharaFlag::kOnGround));
}

TEST_F(EnemyTest, AFallingPlaneNosesDownTowardTenDegreesAndSlidesToAStopOnTheGround) {
    auto* plane = Add<EnemyPlane>("plane,0,0,0");
    ASSERT_NE(plane, nullptr);
    plane->SetPosition({0.0f, 500.0f, 0.0f});
    plane->SetRotation({12.0f, 0.0f, 0.0f});
    plane->SetPitchSpeed(0.5f);
    plane->SetActionExplotion();
    plane->Flags() &= static_cast<std::uint8_t>(~CharaFlag::kOnGround);
    plane->Update();
    // Pitch 10 or more gains no more pitch speed; what it has decays and still turns the nose.
    EXPECT_FLOAT_EQ(plane->GetPitchSpeed(), 0.5f * 0.98f);
    EXPECT_FLOAT_EQ(plane->GetRotation().x, 12.0f + 0.5f * 0.98f);
    EXPECT_FLOAT_EQ(plane->GetRollSpeed(), 0.001f * 0.98f);
    EXPECT_FLOAT_EQ(plane->GetVelocity().y, -0.0005f * 0.9999f);

    plane->SetPosition({0.0f, plane->GetHeight(), 0.0f});
    plane->SetVelocity({1.0f, 0.0f, 0.0f});
    plane->Flags() |= CharaFlag::kOnGround;
    const plat::Vec3 rotation = plane->GetRotation();
    plane->Update();
    EXPECT_FLOAT_EQ(plane->GetVelocity().x, 0.99f);
    EXPECT_EQ(plane->GetRotation(), rotation);
}

TEST_F(EnemyTest, AStateDoesNothingForAVehicleKindItDoesNotServe) {
    auto* tank = Add<EnemyTank>("tank,10,20,30");
    auto* plane = Add<EnemyPlane>("plane,40,50,60");
    ASSERT_TRUE(tank && plane);
    PlayerStanding({0.0f, 0.0f, 0.0f});
    const plat::Matrix tankBody = *tank->GetMatrix("body"), planeBody = *plane->GetMatrix("body");
    const plat::Vec3 tankAt = tank->GetPosition(), planeAt = plane->GetPosition();
    ActionFly fly;
    ActionAttack attack(0.0f);
    ActionWait wait;
    fly.Update(static_cast<TankBase*>(tank));
    attack.Update(static_cast<PlaneBase*>(plane));
    wait.Update(static_cast<PlaneBase*>(plane));
    EXPECT_EQ(*tank->GetMatrix("body"), tankBody);
    EXPECT_EQ(*plane->GetMatrix("body"), planeBody);
    EXPECT_EQ(tank->GetPosition(), tankAt);
    EXPECT_EQ(plane->GetPosition(), planeAt);
}

}  // namespace
