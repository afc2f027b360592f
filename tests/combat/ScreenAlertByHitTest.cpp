// The hit-direction alerts: the strength from the damage and from quick successive hits, the turn toward the
// source as the camera turns, the fading and leaving, and a source with no direction.
#include "combat/hud/ScreenAlertByHit.h"

#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ScreenAlertByHitTest : public graphics_testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        CameraManager::GetInstance().CreateCamera();
        Look({0, 0, 1});
    }
    // The sprite queue, players, camera and cached resources live in singletons that outlast a
    // test, so each is put back here while the base fixture is still up.
    void TearDown() override {
        SpriteQueue::GetInstance().Clear();
        PlayerManager::GetInstance().Reset();
        CameraManager::GetInstance().CreateCamera();
        ResourceManager::GetInstance().Clear();
        GraphicsTest::TearDown();
    }
    static void Look(const plat::Vec3& forward) { CameraManager::GetInstance().GetCamera()->SetForward(forward); }
    // The newest alert sits at the back of the list. At least one must have been added before the
    // call, as back() on an empty list is undefined.
    static const ScreenAlertByHit::ALERT_INFO& Newest(const ScreenAlertByHit& alerts) {
        return *alerts.GetAlerts().back();
    }
};

// The expected values fit 8.5 per point of damage with the fraction cut: 1 gives 8, 5 gives 42,
// and 50 would give 425 but stops at 255. A hit that comes while an alert still shows builds on
// its strength: 42 + 42.5 gives 84.
TEST_F(ScreenAlertByHitTest, TheStrengthGrowsWithTheDamageAndWithHitsThatFollowQuickly) {
    struct Case {
        const char* what;
        float damage;
        bool fresh;  // the first alert of the overlay
        std::int32_t strength;
    } const cases[] = {
        {"a bullet against defence 30 does 1", 1.0f, true, 8},   {"5 damage", 5.0f, true, 42},
        {"5 more while the first still shows", 5.0f, false, 84}, {"a tank shell", 50.0f, true, 255},
        {"beyond 255 the sum is clamped", 30.0f, false, 255},
    };
    ScreenAlertByHit alerts;
    for (const Case& c : cases) {
        // The order of the cases matters: one that is not fresh adds to the alert before it.
        // Without the new overlay, the 5 damage would build on the 8 of the bullet.
        if (c.fresh) alerts = ScreenAlertByHit();
        alerts.AddAlert(c.damage, {0, 0, 1});
        EXPECT_EQ(Newest(alerts).strength, c.strength) << c.what;
        EXPECT_EQ(Newest(alerts).alpha, 200) << c.what;
    }
    // The image's centre is at 350, 350, so this corner puts that centre in the middle of the
    // screen.
    EXPECT_EQ(alerts.GetX(), kWidth / 2 - 350);
    EXPECT_EQ(alerts.GetY(), kHeight / 2 - 350);
}

TEST_F(ScreenAlertByHitTest, TheAlertPointsTowardTheSourceAndFollowsTheCameraAsItTurns) {
    struct Case {
        const char* what;
        plat::Vec3 direction;
        float angle;
    } const cases[] = {
        {"straight ahead", {0, 0, 1}, 0.0f},
        {"to the right", {1, 0, 0}, 90.0f},
        {"to the left, from above", {-1, 5, 0}, -90.0f},
        {"from behind", {0, 0, -1}, 180.0f},
    };
    for (const Case& c : cases) {
        ScreenAlertByHit alerts;
        alerts.AddAlert(1.0f, c.direction);
        EXPECT_NEAR(Newest(alerts).angle, c.angle, 0.05f) << c.what;
        // The height is dropped before the angle is taken: {-1, 5, 0} counts as {-1, 0, 0}, a
        // plain left.
        EXPECT_EQ(Newest(alerts).direction.y, 0.0f) << c.what;
    }

    // The image turns about its own centre: the centre stays where it is.
    ScreenAlertByHit alerts;
    alerts.AddAlert(1.0f, {1, 0, 0});
    const plat::Vec3 centre = plat::TransformCoord({350, 350, 0}, Newest(alerts).rotation);
    EXPECT_NEAR(centre.x, 350.0f, 0.01f);
    EXPECT_NEAR(centre.y, 350.0f, 0.01f);

    // The camera turns 90 degrees toward the source: the alert turns 90 degrees back.
    Look({1, 0, 0});
    // Update takes the angle anew from the stored direction and the current camera. An angle fixed
    // when the alert was added would still read 90 here.
    alerts.Update();
    EXPECT_NEAR(Newest(alerts).angle, 0.0f, 0.05f);
}

TEST_F(ScreenAlertByHitTest, AnAlertShowsTwentyNineFramesAndOlderOnesLeaveFirst) {
    ScreenAlertByHit alerts;
    alerts.AddAlert(1.0f, {0, 0, 1});
    for (int i = 0; i < 10; ++i) alerts.Update();
    alerts.AddAlert(1.0f, {1, 0, 0});
    // The first alert has now had 28 updates and the second 18. Alpha falls by 7 an update: 200 -
    // 28 x 7 = 4, so the next one takes the first below zero.
    for (int i = 10; i < 28; ++i) alerts.Update();
    ASSERT_EQ(alerts.GetAlerts().size(), 2u);
    EXPECT_EQ(alerts.GetAlerts().front()->alpha, 4);
    alerts.Update();
    ASSERT_EQ(alerts.GetAlerts().size(), 1u) << "the 29th update removes the first";
    EXPECT_NEAR(alerts.GetAlerts().front()->angle, 90.0f, 0.05f) << "the second keeps its place";

    SpriteQueue::GetInstance().Clear();
    alerts.Draw();
    EXPECT_EQ(SpriteQueue::GetInstance().Count(), 1u);
    // The second alert had 19 updates at this point, and these ten bring it to the same 29.
    for (int i = 0; i < 10; ++i) alerts.Update();
    EXPECT_TRUE(alerts.GetAlerts().empty());
    SpriteQueue::GetInstance().Clear();
    alerts.Draw();
    EXPECT_EQ(SpriteQueue::GetInstance().Count(), 0u) << "no alerts, nothing queued";
}

// A zero or vertical direction has no length once its height is dropped, and neither has the view
// of a camera looking straight down. There is no angle to measure then, so it must stay 0 and the
// rotation must hold no NaN.
TEST_F(ScreenAlertByHitTest, ABlastOnThePlayerOrACameraLookingStraightDownGivesAnUnturnedAlert) {
    ScreenAlertByHit alerts;
    alerts.AddAlert(170.0f, {0, 0, 0});
    EXPECT_EQ(Newest(alerts).angle, 0.0f);
    alerts.AddAlert(1.0f, {0, -1, 0});
    EXPECT_EQ(Newest(alerts).angle, 0.0f);
    Look({0, -1, 0});
    alerts.AddAlert(1.0f, {1, 0, 0});
    EXPECT_EQ(Newest(alerts).angle, 0.0f);
    for (const auto& alert : alerts.GetAlerts()) {
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) EXPECT_FALSE(std::isnan(alert->rotation.m[r][c]));
        }
    }

    // Through the player manager: a blast centred on the player (one it survives: 100 less the defence).
    Look({0, 0, 1});
    PlayerManager& players = PlayerManager::GetInstance();
    players.CreatePlayer();
    players.SetAction("game");
    // The blast's centre equals the player's position, so the direction between them is zero. 100
    // - 30 leaves 70 damage, far more than the 30 or so that already reach strength 255.
    players.OnBlast(100.0f, 40.0f, players.GetPlayer()->GetPosition(), {0, 0, 0});
    ASSERT_EQ(players.GetAlerts()->GetAlerts().size(), 1u);
    EXPECT_EQ(players.GetAlerts()->GetAlerts().front()->angle, 0.0f);
    EXPECT_EQ(players.GetAlerts()->GetAlerts().front()->strength, 255) << "70 damage";
}

}  // namespace
