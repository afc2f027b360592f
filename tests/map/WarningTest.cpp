// The boss warning banner by its updates: the phases, the bands, the strips' and the tint's alphas, the alarm's
// updates, and where its parts land on a 1280 x 720 back buffer.
#include "engine/graphics/SpriteQueue.h"
#include "engine/resource/ResourceManager.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "map/Warning.h"
#include "platform/sound/SoundTestSeam.h"
#include "support/RiffBytes.h"
#include "tests/map/MapFolderFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class WarningTest : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        plat::testseam::UseLoopbackSound(plat::LoopbackOptions{});
        SoundManager::GetInstance().Init(nullptr);
        std::filesystem::create_directories("data/Sound/SE");
        riffbytes::WriteFile("data/Sound/SE/Warning.wav", riffbytes::MonoWav(4410));
        std::filesystem::create_directories("data/UI");
        WritePng("data/effect/Mono_Type01.png", 4, 4, 0xFFFFFFFFu);
        WritePng("data/UI/WarningEdge.png", 512, 64, 0xFF00FF00u);      // green, as ABGR
        WritePng("data/UI/WarningString.png", 1280, 150, 0xFFFF0000u);  // blue
    }
    void TearDown() override {
        ResourceManager::GetInstance().Clear();
        SoundManager::GetInstance().Release();
        plat::testseam::UseLoopbackSound(std::nullopt);
        MapFolderTest::TearDown();
    }
    static void WritePng(const char* path, int width, int height, std::uint32_t abgr) {
        const std::vector<std::uint32_t> texels(static_cast<std::size_t>(width * height), abgr);
        stbi_write_png(path, width, height, 4, texels.data(), width * 4);
    }
};

TEST_F(WarningTest, TheBannerFadesInHoldsFadesOutAndEndsOnThe172ndUpdate) {
    Warning warning;
    Sound* alarm = ResourceManager::GetInstance().GetSound(1, false, "data/Sound/SE/Warning.wav");
    ASSERT_NE(alarm, nullptr);
    // Drawn from the moment it is made: bands of height 0, nothing yet visible.
    EXPECT_EQ(warning.GetPhase(), Warning::Phase::FadingIn);
    EXPECT_EQ(warning.GetBandGap(), 80);
    EXPECT_EQ(warning.GetEdgeAlpha(), 0);
    EXPECT_EQ(warning.GetTextAlpha(), 0);
    EXPECT_EQ(alarm->GetPlayingCount(), 0u);

    std::set<int> alarms;
    std::vector<int> ends;
    for (int update = 1; update <= 172; ++update) {
        if (warning.Update() == 1) ends.push_back(update);
        if (alarm->GetPlayingCount() > 0) alarms.insert(update);
        alarm->Stop();
        EXPECT_GE(warning.GetBandGap(), 0) << update;
        EXPECT_LE(warning.GetBandGap(), 80) << update;
        switch (update) {
            case 40:
                EXPECT_EQ(warning.GetPhase(), Warning::Phase::FadingIn);
                EXPECT_EQ(warning.GetBandGap(), 0);
                EXPECT_EQ(warning.GetEdgeAlpha(), 200);
                break;
            case 41:
            case 130:
                EXPECT_EQ(warning.GetPhase(), Warning::Phase::Holding) << update;
                EXPECT_EQ(warning.GetTintAlpha(), 128.0f) << update;
                EXPECT_EQ(warning.GetEdgeAlpha(), 200) << update;
                break;
            case 131:
                // The pulse counter reached 175: the fade-out starts, from the full tint.
                EXPECT_EQ(warning.GetPhase(), Warning::Phase::FadingOut);
                EXPECT_EQ(warning.GetTintAlpha(), 128.0f);
                break;
            case 132:
                EXPECT_NEAR(warning.GetTintAlpha(), 124.8f, 1e-4f);
                EXPECT_EQ(warning.GetBandGap(), 2);
                break;
            case 171:
                EXPECT_EQ(warning.GetPhase(), Warning::Phase::FadingOut);
                EXPECT_EQ(warning.GetBandGap(), 80);
                EXPECT_EQ(warning.GetEdgeAlpha(), 0);
                break;
            default: break;
        }
    }
    EXPECT_EQ(ends, std::vector<int>{172});
    EXPECT_EQ(warning.GetPhase(), Warning::Phase::Ended);
    EXPECT_EQ(alarms, (std::set<int>{1, 59, 117}));
}

TEST_F(WarningTest, BandsStripsTintAndCaptionLandWhereTheScreenLayoutPutsThem) {
    Warning warning;
    EXPECT_EQ(warning.GetTextArea().y, 285);
    EXPECT_EQ(warning.GetTextArea().height, 150);
    EXPECT_EQ(warning.GetEdgeArea().y, 215);
    EXPECT_EQ(warning.GetEdgeArea().height, 70);
    // Update 60: holding, the caption near the bottom of its pulse (alpha 11).
    for (int update = 1; update <= 60; ++update) warning.Update();
    warning.Draw();
    SpriteQueue::GetInstance().Draw();
    ReadFrame();
    // Bands: 180 black over black, then the red tint of 128: dark red, from 0 to 80 and from 640 to 720.
    // Strips: green at 200 over the tint, 215 to 285 and 435 to 505. Between: the tint and the faint caption.
    const auto red = [this](int y) { return static_cast<int>(Pixel(640, y).r); };
    const auto green = [this](int y) { return static_cast<int>(Pixel(640, y).g); };
    for (int y : {2, 78, 642, 717}) EXPECT_NEAR(red(y), 128, 3) << y;
    for (int y : {217, 283, 437, 503}) EXPECT_GT(green(y), 190) << y;
    for (int y : {212, 288, 432, 508}) EXPECT_LT(green(y), 10) << y;
    EXPECT_NEAR(red(150), 128, 3);
    EXPECT_GT(static_cast<int>(Pixel(640, 360).b), 0) << "the caption, faintly";
}

}  // namespace
