// ShockBlur: effect and target creation.
#include "engine/graphics/ShockBlur.h"

#include "engine/graphics/GraphicsManager.h"
#include "platform/os/MessageBox.h"

namespace {

constexpr const char* kEffectPath = "data/Shader/ShockBlur.fx";

}  // namespace

ShockBlur::~ShockBlur() {
    effect_.reset();
    target_.Release();
}

void ShockBlur::Init() {
    effect_.reset();
    target_.Release();
    GraphicsManager& graphics = GraphicsManager::GetInstance();
    plat::Device* device = graphics.GetDevice();
    if (!device) return;
    std::string errors;
    effect_ = plat::Effect::CreateFromFile(*device, kEffectPath, &errors);
    if (!effect_) {
        plat::ShowMessageBox(plat::MessageBoxRequest{nullptr, errors, "シェーダコンパイルエラー",
                                                     plat::MessageBoxButtons::Ok, plat::MessageBoxIcon::None, 0});
        return;
    }
    const PresentParameters& present = graphics.GetPresentParameters();
    target_.Create(present.backBufferWidth, present.backBufferHeight, plat::UsageRenderTarget, plat::Format::A8R8G8B8,
                   plat::Pool::Default);
}
