// Resources made on a loading thread are drawable at once on the drawing thread, and a later loading thread
// gets the loading context again.
#include <gtest/gtest.h>

#include <thread>

#include "platform/gfx/Effect.h"
#include "tests/platform/gfx/DeviceFixture.h"

namespace plat::testing {
namespace {

const char* const kTint = R"(@common
uniform vec4 Color = vec4(0.0, 1.0, 0.0, 1.0);
uniform sampler2D Tex;
@vertex V
out vec2 uv;
void main() { gl_Position = vd_ScreenToClip(inPosition); uv = inTexCoord; }
@fragment F
in vec2 uv;
out vec4 c;
void main() { c = texture(Tex, uv) * Color; }
@technique T
@pass P vertex=V fragment=F
DepthEnable = false
)";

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
            effect = Effect::CreateFromSource(device(), kTint, "tint.fx", &errors);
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

}  // namespace
}  // namespace plat::testing
