// GL objects that outlive their device (a game object released after the device, or at process exit) release
// nothing: their numbers may already name the next device's objects.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/Effect.h"
#include "platform/gfx/SpriteBatch.h"
#include "tests/platform/gfx/DeviceFixture.h"

namespace plat::testing {
namespace {

// What the tests draw with, made in the same order on each device so that both get the same GL numbers.
struct DrawingObjects {
    std::unique_ptr<SpriteBatch> batch;
    std::unique_ptr<Effect> effect;
    std::shared_ptr<GpuTexture> white;

    explicit DrawingObjects(Device& device) {
        batch = SpriteBatch::Create(device);
        std::string errors;
        effect = Effect::CreateFromSource(device, kTintEffect, "tint.fx", &errors);
        EXPECT_NE(effect, nullptr) << errors;
        white = GpuTexture::Create(2, 2, 1, UsageNone, Format::A8R8G8B8, Pool::Managed);
        if (!white) return;
        LockedRect lock = white->LockRect(0);
        for (int i = 0; i < 4; ++i) static_cast<std::uint32_t*>(lock.bits)[i] = 0xFFFFFFFF;
        white->UnlockRect(0);
    }
};

TEST_F(DeviceTest, ObjectsOfAnEarlierDeviceLeaveTheNextDevicesObjectsAlone) {
    auto earlier = std::make_unique<DrawingObjects>(device());
    ASSERT_TRUE(earlier->batch && earlier->effect && earlier->white);
    device_.reset();
    window_ = std::make_unique<HiddenWindow>(kWidth, kHeight);  // a window's drawable is made for one device
    ASSERT_NE(window_->Get(), nullptr);
    std::string error;
    device_ = Device::Create(window_->Get(), kWidth, kHeight, &error);
    ASSERT_NE(device_, nullptr) << error;
    DrawingObjects current(device());
    ASSERT_TRUE(current.batch && current.effect && current.white);
    EXPECT_EQ(earlier->white->GlName(), 0u) << "a texture of the earlier device is not handed out";
    earlier.reset();

    device().Clear(ClearTarget, 0xFF000000, 1.0f, 0);
    current.effect->SetTexture("Tex", current.white.get());
    DrawScreenQuadWith(*current.effect, "T");
    EXPECT_TRUE(Near(Pixel(64, 64), {0, 255, 0, 255})) << Pixel(64, 64);

    // A red sprite over the right half.
    Matrix scale;
    scale.m[0][0] = kWidth / 4.0f;
    scale.m[1][1] = kHeight / 2.0f;
    current.batch->SetTransform(scale);
    const Vec3 rightHalf{2.0f, 0.0f, 0.0f};
    current.batch->Begin(0);
    current.batch->Draw(current.white.get(), nullptr, nullptr, &rightHalf, 0xFFFF0000);
    current.batch->End();
    ForgetFrame();
    EXPECT_TRUE(Near(Pixel(192, 64), {255, 0, 0, 255})) << Pixel(192, 64);
    EXPECT_TRUE(Near(Pixel(64, 64), {0, 255, 0, 255})) << Pixel(64, 64);
}

// The live counts a long run watches: an owner counts from the name it takes until it lets go, moves hand the
// count over, and the objects the device's resources make count as theirs.
TEST_F(DeviceTest, LiveCountsFollowTheOwnersOfNames) {
    const int textures = gl::LiveObjectCount(gl::ObjectKind::Texture);
    gl::Texture first = gl::Texture::Generate();
    EXPECT_EQ(gl::LiveObjectCount(gl::ObjectKind::Texture), textures + 1);
    gl::Texture moved = std::move(first);
    moved = gl::Texture::Generate();
    EXPECT_EQ(gl::LiveObjectCount(gl::ObjectKind::Texture), textures + 1) << "the replaced name was let go";
    EXPECT_EQ(gl::Texture::Adopt(0).Get(), 0u);
    moved.Reset();
    EXPECT_EQ(gl::LiveObjectCount(gl::ObjectKind::Texture), textures);

    std::shared_ptr<GpuTexture> texture = GpuTexture::Create(4, 4, 1, UsageNone, Format::A8R8G8B8, Pool::Managed);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(gl::LiveObjectCount(gl::ObjectKind::Texture), textures + 1);
    texture.reset();
    EXPECT_EQ(gl::LiveObjectCount(gl::ObjectKind::Texture), textures);
}

}  // namespace
}  // namespace plat::testing
