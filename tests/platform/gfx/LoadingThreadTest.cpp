// Resources made on a loading thread are drawable at once on the drawing thread, and a later loading thread
// gets the loading context again.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/gfx/Effect.h"
#include "tests/platform/gfx/DeviceFixture.h"

namespace plat::testing {
namespace {

TEST_F(DeviceTest, ResourcesMadeOnALoadingThreadDrawOnTheDrawingThread) {
    for (int load = 0; load < 2; ++load) {
        std::shared_ptr<GpuTexture> texture;
        std::unique_ptr<Effect> effect;
        std::string errors;
        std::thread loader([&] {
            texture = GpuTexture::Create(2, 2, 1, UsageNone, Format::A8R8G8B8, Pool::Managed);
            if (!texture) return;
            LockedRect lock = texture->LockRect(0);
            for (int i = 0; i < 4; ++i) static_cast<std::uint32_t*>(lock.bits)[i] = 0xFFFFFFFF;
            texture->UnlockRect(0);
            effect = Effect::CreateFromSource(device(), kTintEffect, "tint.fx", &errors);
        });
        loader.join();
        ASSERT_NE(texture, nullptr) << "load " << load;
        ASSERT_NE(effect, nullptr) << errors;

        device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);
        effect->SetTexture("Tex", texture.get());
        DrawScreenQuadWith(*effect, "T");
        EXPECT_TRUE(Near(Pixel(128, 64), {0, 255, 0, 255})) << "load " << load << ": " << Pixel(128, 64);

        // Released on another thread while the drawing thread goes on.
        std::thread releaser([&] {
            texture.reset();
            effect.reset();
        });
        releaser.join();
    }
}

// The loading thread keeps creating while the drawing thread keeps drawing, as behind the loading screen.
TEST_F(DeviceTest, DrawingGoesOnWhileALoadingThreadCreates) {
    std::vector<std::shared_ptr<GpuTexture>> made;
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < 40; ++i) {
            auto texture = GpuTexture::Create(64, 64, 0, UsageNone, Format::A8R8G8B8, Pool::Managed);
            if (!texture) break;
            LockedRect lock = texture->LockRect(0);
            for (int t = 0; t < 64 * 64; ++t) static_cast<std::uint32_t*>(lock.bits)[t] = 0xFF00FF00;
            texture->UnlockRect(0);
            texture->GenerateMips();
            made.push_back(std::move(texture));
        }
        done = true;
    });
    device().SetRenderState(RenderState::Lighting, 0);
    device().SetRenderState(RenderState::DepthEnable, 0);
    int frames = 0;
    while (!done || frames < 5) {
        device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);
        DrawFullQuad(0xFFFF0000);
        device().Present();
        ++frames;
    }
    loader.join();
    ASSERT_EQ(made.size(), 40u);
    device().SetTexture(0, made.back().get());
    DrawScreenQuad(0, 0, kWidth, kHeight);
    ForgetFrame();
    EXPECT_TRUE(Near(Pixel(128, 64), {0, 255, 0, 255})) << Pixel(128, 64);
}

}  // namespace
}  // namespace plat::testing
