// The enemy jeep: the attack trigger's distances with and without the player's fire, the one speed cap for both
// directions, the turret aim that walks toward the player, and the setters' states, kinds and marker.
#include "combat/enemies/EnemyJeep.h"

#include "combat/enemies/EnemyActionBase.h"
#include "tests/combat/EnemyFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using enemy_testing::EnemyTest;

struct TriggerCase {
    float distance;
    bool playerFiring;
    bool attacks;
};

TEST_F(EnemyTest, AWaitingJeepAttacksWithin300AndWithin500OnlyWhileThePlayerFires) {
    const TriggerCase cases[] = {
        {299.0f, false, true}, {450.0f, false, false}, {450.0f, true, true},
        {499.0f, true, true},  {501.0f, true, false},  {501.0f, false, false},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.playerFiring ? " firing" : ""));
        Enemies().Clear();
        Player& player = PlayerStanding({0.0f, 0.0f, 0.0f});
        c.playerFiring ? player.StartFire() : player.StopFire();
        // The player's start line puts it on the ground at its height; the jeep stands on the same ground.
        auto* jeep = Add<EnemyJeep>("jeep,0," + std::to_string(c.distance) + ",0,wait");
        ASSERT_NE(jeep, nullptr);
        jeep->SetPosition({0.0f, player.GetPosition().y, c.distance});
        jeep->Update();
        EXPECT_EQ(dynamic_cast<ActionAttack*>(jeep->GetAction()) != nullptr, c.attacks);
        // The trigger leaves the kind: it keeps testing (and renewing the attack) in later frames.
        EXPECT_EQ(jeep->GetActionKind(), ActionKind::kWait);
    }
}

TEST_F(EnemyTest, AJeepWithoutAStateDoesNothingUntilTheTriggerThenAttacksWithItsOffset) {
    PlayerStanding({0.0f, 0.0f, 0.0f});
    auto* jeep = Add<EnemyJeep>("jeep,0,400,0,fly");
    ASSERT_NE(jeep, nullptr);
    jeep->SetVelocity({0.5f, 0.0f, 0.0f});
    const plat::Matrix body = *jeep->GetMatrix("body");
    jeep->Update();
    EXPECT_EQ(jeep->GetAction(), nullptr);
    EXPECT_EQ(jeep->GetPosition().z, 400.0f);
    EXPECT_EQ(*jeep->GetMatrix("body"), body);

    jeep->SetPosition({0.0f, 0.0f, 250.0f});
    jeep->Update();
    auto* attack = dynamic_cast<ActionAttack*>(jeep->GetAction());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->GetOffset(), jeep->GetAttackOffset());
}

struct SpeedCase {
    plat::Vec3 velocity;
    plat::Vec3 limited;
};

TEST_F(EnemyTest, TheEnemyJeepsSpeedIsCappedAt1point35BothWaysAndStopsBelow0point01) {
    const SpeedCase cases[] = {
        {{2.0f, 0.0f, 0.0f}, {1.35f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, -1.35f}},  // backwards too
        {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {{0.005f, 0.0f, 0.005f}, {0.0f, 0.0f, 0.0f}},
        // The cap keys on the horizontal speed but scales all three axes.
        {{2.0f, 3.0f, 0.0f}, {1.35f * 2.0f / std::sqrt(13.0f), 1.35f * 3.0f / std::sqrt(13.0f), 0.0f}},
        {{0.0f, 3.0f, 0.5f}, {0.0f, 3.0f, 0.5f}},
    };
    EnemyJeep jeep;
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.velocity.x << " " << c.velocity.y << " " << c.velocity.z);
        jeep.SetVelocity(c.velocity);
        jeep.LimitSpeed();
        EXPECT_NEAR(jeep.GetVelocity().x, c.limited.x, 1e-5f);
        EXPECT_NEAR(jeep.GetVelocity().y, c.limited.y, 1e-5f);
        EXPECT_NEAR(jeep.GetVelocity().z, c.limited.z, 1e-5f);
    }
}

TEST_F(EnemyTest, TheAimPointWalksAtMost5UnitsAFrameTowardWhereThePlayerWasFourUpdatesAgo) {
    Player& player = PlayerStanding({12.0f, 0.0f, 0.0f});
    const plat::Vec3 target = player.bodyHistory.back().Translation();
    EnemyJeep jeep;
    jeep.SetTurretAimPoint({0.0f, target.y, 0.0f});
    jeep.UpdateBodyMatrix();
    const float expected[] = {5.0f, 10.0f, 12.0f, 12.0f};
    for (float x : expected) {
        jeep.UpdateAimPoint();
        EXPECT_NEAR(jeep.GetTurretAimPoint().x, x, 1e-5f);
    }
    // The turret turned toward it: its forward axis along +x.
    EXPECT_NEAR(jeep.GetMatrix("turret_xy")->m[2][0], 1.0f, 1e-4f);

    // The newest body position is not where the enemies aim.
    player.bodyHistory.front() = plat::MatrixTranslation(-50.0f, 0.0f, 0.0f);
    jeep.UpdateAimPoint();
    EXPECT_NEAR(jeep.GetTurretAimPoint().x, 12.0f, 1e-5f);
}

TEST_F(EnemyTest, TheJeepsSettersChooseStateKindAndMarkerAndObjectOrFlyChangeNothing) {
    EnemyJeep jeep;
    jeep.SetAttackOffset(-12.0f);
    jeep.SetMarkerFlags(0);
    jeep.SetActionWait();
    EXPECT_NE(dynamic_cast<ActionWait*>(jeep.GetAction()), nullptr);
    EXPECT_EQ(jeep.GetActionKind(), ActionKind::kWait);
    EXPECT_EQ(jeep.GetMarkerFlags(), 0);
    jeep.SetActionObject();
    jeep.SetActionFly();
    EXPECT_NE(dynamic_cast<ActionWait*>(jeep.GetAction()), nullptr);
    jeep.SetActionAttack();
    auto* attack = dynamic_cast<ActionAttack*>(jeep.GetAction());
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->GetOffset(), -12.0f);
    EXPECT_EQ(jeep.GetActionKind(), ActionKind::kAttack);
    EXPECT_EQ(jeep.GetMarkerFlags(), 0x01);
    jeep.SetActionExplotion();
    EXPECT_NE(dynamic_cast<ActionExplotion*>(jeep.GetAction()), nullptr);
    EXPECT_EQ(jeep.GetActionKind(), ActionKind::kExplosion);
}

}  // namespace
