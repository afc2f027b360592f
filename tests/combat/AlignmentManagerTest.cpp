// The aim reticle: at rest, the hit marker's flash and decay, the overheat blink with its caption, hiding by the
// stage scripts, and its life with the player's control states and the hits that set it.
#include "combat/hud/AlignmentManager.h"

#include "combat/bullets/BulletManager.h"
#include "combat/hud/ScreenAlertByHit.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "engine/camera/CameraManager.h"
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

namespace {

// The sprite queue, the player manager and the resource cache are singletons that outlive a test,
// so they are emptied after each one, before the base fixture's own teardown. Otherwise a player
// or sprites left by one test would show up in the next.
class AlignmentManagerTest : public graphics_testing::GraphicsTest {
protected:
    void TearDown() override {
        SpriteQueue::GetInstance().Clear();
        PlayerManager::GetInstance().Reset();
        ResourceManager::GetInstance().Clear();
        GraphicsTest::TearDown();
    }
    // Clears the queue first, so the count holds just the sprites of this one Draw. Whatever was
    // queued before the call is lost, and the counted sprites stay queued afterwards.
    static std::size_t QueuedBy(AlignmentManager& reticle) {
        SpriteQueue::GetInstance().Clear();
        reticle.Draw();
        return SpriteQueue::GetInstance().Count();
    }
};

TEST_F(AlignmentManagerTest, AtRestItIsAWhiteFortyPixelSquareAtTheCentre) {
    AlignmentManager reticle;
    reticle.Update(false);
    const AlignmentManager::Rect drawn = reticle.GetDrawnRect();
    EXPECT_EQ(drawn.x, kWidth / 2 - 20);
    EXPECT_EQ(drawn.y, kHeight / 2 - 20);
    EXPECT_EQ(drawn.width, 40);
    EXPECT_EQ(drawn.height, 40);
    EXPECT_EQ(reticle.GetDrawnColor(), plat::MakeArgb(130, 255, 255, 255));
    // The caption is placed from the same centre: 55 to the left of it, with its top 25 above the
    // square, which is kHeight / 2 - 45 at rest.
    EXPECT_EQ(reticle.GetCaptionRect().x, kWidth / 2 - 55);
    EXPECT_EQ(reticle.GetCaptionRect().y, drawn.y - 25);
    EXPECT_EQ(reticle.GetCurrentTexture(), reticle.GetNormalTexture());
    EXPECT_EQ(QueuedBy(reticle), 1u) << "no caption without an overheat";
}

// A hit adds 10 to the size up to 17 and sets strength to 255 and alpha to 200. Each update then
// takes 1 from the size, 10 from the strength and 5 from the alpha, which stops at its rest value
// of 130.
TEST_F(AlignmentManagerTest, HitsFlashItRedAndSwollenAndTheFlashFadesUpdateByUpdate) {
    AlignmentManager reticle;
    reticle.ShowHit();
    reticle.Update(false);
    EXPECT_EQ(reticle.GetHitSize(), 9) << "a marker set before the update is drawn already decayed once";
    reticle.ShowHit();
    EXPECT_EQ(reticle.GetHitSize(), 17) << "min(9 + 10, 17)";
    EXPECT_EQ(reticle.GetHitStrength(), 255);
    EXPECT_EQ(reticle.GetAlpha(), 200);
    EXPECT_EQ(reticle.GetDrawnColor(), plat::MakeArgb(200, 255, 0, 0)) << "pure red";
    const AlignmentManager::Rect drawn = reticle.GetDrawnRect();
    // The left edge moves out by the hit size and the width grows by twice that, so the swollen
    // square stays centred.
    EXPECT_EQ(drawn.x, kWidth / 2 - 20 - 17);
    EXPECT_EQ(drawn.width, 40 + 34);

    struct Step {
        int updates;  // since the second hit
        // The rows pin where each fade ends: alpha at update 14 (200 - 14 * 5 = 130), size at 17,
        // and strength at 26, where 255 - 260 would be negative and is held at 0.
        std::int32_t alpha, size, strength;
    } const steps[] = {{1, 195, 16, 245}, {13, 135, 4, 125}, {14, 130, 3, 115}, {17, 130, 0, 85}, {26, 130, 0, 0}};
    // Carries over from row to row, so each row runs just the updates still missing since the
    // second hit.
    int done = 0;
    for (const Step& step : steps) {
        for (; done < step.updates; ++done) reticle.Update(false);
        EXPECT_EQ(reticle.GetAlpha(), step.alpha) << step.updates;
        EXPECT_EQ(reticle.GetHitSize(), step.size) << step.updates;
        EXPECT_EQ(reticle.GetHitStrength(), step.strength) << step.updates;
    }
}

// The alphas fit a sine of a tenth of the counter around 127: frame 1 gives 127 + 127 * sin(0.1) =
// 139.7, cut to 139. Frames 47 and 110 are both troughs, one period of about 63 frames apart.
TEST_F(AlignmentManagerTest, AnOverheatBlinksTheReticleAndTheCaptionAndItsEndRestoresTheRestAlpha) {
    AlignmentManager reticle;
    struct Frame {
        int frame;
        std::int32_t alpha;
    } const frames[] = {{1, 139}, {16, 253}, {47, 0}, {110, 0}};
    int done = 0;
    for (const Frame& f : frames) {
        for (; done < f.frame; ++done) reticle.Update(true);
        EXPECT_EQ(reticle.GetAlpha(), f.alpha) << "frame " << f.frame;
    }
    EXPECT_TRUE(reticle.IsOverheated());
    EXPECT_EQ(reticle.GetBlinkCounter(), 110);
    EXPECT_EQ(reticle.GetCurrentTexture(), reticle.GetOverheatTexture());
    // Both sprites are queued although the alpha is 0 at frame 110: the blink changes the colour,
    // not the number of sprites.
    EXPECT_EQ(QueuedBy(reticle), 2u) << "the caption blinks with it";

    reticle.Update(false);
    EXPECT_EQ(reticle.GetAlpha(), 130) << "from below the rest alpha straight back to it";
    EXPECT_EQ(reticle.GetBlinkCounter(), 0);
    EXPECT_EQ(reticle.GetCurrentTexture(), reticle.GetNormalTexture());
}

// A first hit gives size 10, and five hidden updates leave it there. Once shown again, a single
// update brings it to 9, so the hidden time is not made up.
TEST_F(AlignmentManagerTest, HiddenItNeitherDecaysNorDrawsButStillNotesTheOverheat) {
    AlignmentManager reticle;
    reticle.ShowHit();
    reticle.SetVisible(false);
    for (int i = 0; i < 5; ++i) reticle.Update(true);
    EXPECT_EQ(reticle.GetHitStrength(), 255);
    EXPECT_EQ(reticle.GetHitSize(), 10);
    EXPECT_EQ(reticle.GetBlinkCounter(), 0);
    EXPECT_TRUE(reticle.IsOverheated());
    EXPECT_EQ(QueuedBy(reticle), 0u);
    reticle.SetVisible(true);
    reticle.Update(false);
    EXPECT_EQ(reticle.GetHitSize(), 9);
}

TEST_F(AlignmentManagerTest, GameMakesFreshOverlaysWaitKeepsThemTitleAndResetDropThem) {
    CameraManager::GetInstance().CreateCamera();
    PlayerManager& players = PlayerManager::GetInstance();
    players.CreatePlayer();
    EXPECT_EQ(players.GetReticle(), nullptr) << "only the game state makes them";
    players.SetAction("game");
    AlignmentManager* first = players.GetReticle();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(players.GetAlerts(), nullptr);
    first->ShowHit();
    players.SetAction("wait");
    EXPECT_EQ(players.GetReticle(), first);
    EXPECT_EQ(players.GetReticle()->GetHitStrength(), 255);
    players.SetAction("game");
    ASSERT_NE(players.GetReticle(), nullptr);
    // Checked by its state and not by comparing with `first`, since a new reticle could be given
    // the address of the old one.
    EXPECT_EQ(players.GetReticle()->GetHitStrength(), 0) << "a fresh reticle";
    players.SetAction("title");
    EXPECT_EQ(players.GetReticle(), nullptr);
    EXPECT_EQ(players.GetAlerts(), nullptr);
    // Makes the overlays once more, so that Reset has something to drop.
    players.SetAction("game");
    players.Reset();
    EXPECT_EQ(players.GetReticle(), nullptr);
    EXPECT_EQ(players.GetAlerts(), nullptr);
}

// The marker and the alert are both set before the single Update, so each shows exactly one step
// of decay; for the marker that is 10 to 9.
TEST_F(AlignmentManagerTest, ThePlayerManagerRunsTheOverlaysAfterThePlayerAndDrawsThemAfterIt) {
    CameraManager::GetInstance().CreateCamera();
    PlayerManager& players = PlayerManager::GetInstance();
    players.CreatePlayer();
    players.SetAction("game");
    players.GetReticle()->ShowHit();
    players.OnBulletHit({0, 0, -1}, {0, 1, 0}, "enemy", 35.0f);  // 5 damage
    ASSERT_EQ(players.GetAlerts()->GetAlerts().size(), 1u);
    EXPECT_EQ(players.GetAlerts()->GetAlerts().front()->strength, 42);
    players.Update();
    EXPECT_EQ(players.GetReticle()->GetHitSize(), 9);
    EXPECT_EQ(players.GetAlerts()->GetAlerts().front()->alpha, 193);
    SpriteQueue::GetInstance().Clear();
    players.Draw();
    EXPECT_EQ(SpriteQueue::GetInstance().Count(), 2u) << "one alert, then the reticle";
}

}  // namespace
