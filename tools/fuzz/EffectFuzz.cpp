// Feeds arbitrary text to the effect file parser and, for what it accepts, to the GLSL compiler and the
// parameter setup behind it, on a graphics device of a hidden window (SDL_VIDEODRIVER=offscreen needs no
// display). A made effect must answer for its first technique.
#include "FuzzScratch.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/HiddenWindow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

std::unique_ptr<plat::HiddenWindow>& Window() {
    static std::unique_ptr<plat::HiddenWindow> window;
    return window;
}

std::unique_ptr<plat::Device>& GraphicsDevice() {
    static std::unique_ptr<plat::Device> device;
    return device;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder({});
    Window() = std::make_unique<plat::HiddenWindow>(64, 64);
    std::string error;
    GraphicsDevice() = plat::Device::Create(Window()->Get(), 64, 64, &error);
    fuzz::Require(GraphicsDevice() != nullptr, "no graphics device for the effect fuzzer");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string errors;
    const std::unique_ptr<plat::Effect> effect =
        plat::Effect::CreateFromSource(*GraphicsDevice(), std::string(fuzz::Bytes(data, size)), "fuzz.fx", &errors);
    if (!effect) return 0;
    std::uint32_t passes = 0;
    fuzz::Require(effect->Begin(&passes, 0), "a made effect does not begin");
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        effect->BeginPass(pass);
        effect->CommitChanges();
        effect->EndPass();
    }
    effect->End();
    return 0;
}
