// ShockBlur: effect and target creation.
#include "engine/graphics/ShockBlur.h"

#include "engine/graphics/EffectFile.h"
#include "engine/graphics/GraphicsManager.h"

namespace {

// Builds the blur's effect first and its render target second, so a target exists only beside a
// loaded effect.
constexpr const char* kEffectPath = "data/Shader/ShockBlur.fx";

}  // namespace

void ShockBlur::Init() {
    // Both are dropped before loading, so a failed reload leaves nothing from an earlier Init
    // behind.
    effect_.reset();
    target_.Release();
    effect_ = LoadEffectFile(kEffectPath);
    if (!effect_) return;
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    // The size is the back buffer's at this moment; a later change of it needs another Init.
    target_.Create(present.backBufferWidth, present.backBufferHeight, plat::UsageRenderTarget, plat::Format::A8R8G8B8,
                   plat::Pool::Default);
}
