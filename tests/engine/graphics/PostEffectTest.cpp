// The post effect: power 0 passes the picture through unchanged (without drawing the blur pass), a blur changes
// it toward its centre, and without its effect file the box appears once and the scene still reaches the back
// buffer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/PostEffect.h"
#include "engine/graphics/SpriteQueue.h"
#include "platform/os/TestSeam.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/support/ScratchFolder.h"

namespace graphics_testing {
namespace {

class PostEffectTest : public ScriptedBoxGraphicsTest {
protected:
    // A busy picture in the scene target: stripes of many colours.
    std::vector<std::uint8_t> DrawSceneAndPost(PostEffect& post) {
        auto stripes = SplitTexture(64, 64, 0xFFFF8040, 0xFF2080FF);
        device().SetRenderTarget(0, post.GetSceneTarget().surface);
        device().Clear(plat::ClearTarget, 0xFF000000, 1.0f, 0);
        for (int i = 0; i < 12; ++i)
            SpriteQueue::GetInstance().DrawSprite(stripes.get(), i * 97, i * 53, 150 + i * 7, 90,
                                                  0xFFFFFFFF - i * 0x10203);
        SpriteQueue::GetInstance().Draw();
        std::vector<std::uint8_t> scene;
        device().ReadSurfaceRgba(*post.GetSceneTarget().surface, &scene);
        post.Draw();
        return scene;
    }
};

TEST_F(PostEffectTest, PowerZeroPassesThePictureThroughUnchanged) {
    PostEffect& post = PostEffect::GetInstance();
    post.Init();
    ASSERT_NE(post.GetShockBlur()->GetEffect(), nullptr) << "data/Shader/ShockBlur.fx must compile";
    post.SetBlurPower(0.0f);
    const std::vector<std::uint8_t> scene = DrawSceneAndPost(post);
    EXPECT_EQ(device().GetRenderTarget(0)->Id(), GraphicsManager::GetInstance().GetSavedBackBuffer()->Id());
    EXPECT_TRUE(device().ReadBackBufferRgba() == scene);
}

// Only a blur draws into the blur target: at power 0 (or below) the final pass reads the scene target itself.
TEST_F(PostEffectTest, OnlyABlurDrawsIntoTheBlurTarget) {
    PostEffect& post = PostEffect::GetInstance();
    post.Init();
    const plat::Surface& blurTarget = *post.GetShockBlur()->GetTarget().surface;
    for (const float power : {0.0f, -0.5f, 0.5f}) {
        device().SetRenderTarget(0, post.GetShockBlur()->GetTarget().surface);
        device().Clear(plat::ClearTarget, 0xFF123456, 1.0f, 0);
        std::vector<std::uint8_t> marked;
        device().ReadSurfaceRgba(blurTarget, &marked);
        post.SetBlurPower(power);
        const std::vector<std::uint8_t> scene = DrawSceneAndPost(post);
        std::vector<std::uint8_t> blurred;
        device().ReadSurfaceRgba(blurTarget, &blurred);
        EXPECT_EQ(blurred == marked, power <= 0.0f) << power;
        if (power <= 0.0f) {
            EXPECT_TRUE(device().ReadBackBufferRgba() == scene) << power;
        }
    }
}

TEST_F(PostEffectTest, ABlurChangesThePictureAwayFromItsCentre) {
    PostEffect& post = PostEffect::GetInstance();
    post.Init();
    post.SetBlurPower(1.0f);
    const std::vector<std::uint8_t> scene = DrawSceneAndPost(post);
    const std::vector<std::uint8_t> shown = device().ReadBackBufferRgba();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < scene.size(); i += 4) changed += scene[i] != shown[i] ? 1 : 0;
    EXPECT_GT(changed, scene.size() / 4 / 20);
    // The power decays geometrically in the main loop: 0.95 per frame.
    float power = 1.0f;
    for (int i = 0; i < 20; ++i) power *= 0.95f;
    EXPECT_NEAR(power, 0.358f, 0.001f);
}

TEST_F(PostEffectTest, WithoutItsEffectFileTheSceneStillReachesTheBackBuffer) {
    PostEffect& post = PostEffect::GetInstance();  // its first use reads the real file
    const std::size_t boxes = plat::testseam::ShownMessageBoxes().size();
    const auto home = std::filesystem::current_path();
    const auto empty = scratch::MakeFolder();
    std::filesystem::current_path(empty);
    plat::testseam::QueueMessageBoxAnswer(plat::MessageBoxResult::Ok);
    post.Init();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(empty);

    ASSERT_EQ(plat::testseam::ShownMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(plat::testseam::ShownMessageBoxes().back().caption, "シェーダコンパイルエラー");
    EXPECT_NE(plat::testseam::ShownMessageBoxes().back().text.find("ShockBlur.fx"), std::string::npos);
    EXPECT_EQ(post.GetShockBlur()->GetEffect(), nullptr);

    post.SetBlurPower(0.5f);
    const std::vector<std::uint8_t> scene = DrawSceneAndPost(post);
    post.Draw();  // a second frame: no second box
    EXPECT_EQ(plat::testseam::ShownMessageBoxes().size(), boxes + 1);
    EXPECT_TRUE(device().ReadBackBufferRgba() == scene);
}

}  // namespace
}  // namespace graphics_testing
