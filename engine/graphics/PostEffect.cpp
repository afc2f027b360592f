// PostEffect: the scene target and the two passes of every frame.
#include "engine/graphics/PostEffect.h"

#include "engine/graphics/EffectFile.h"
#include "engine/graphics/GraphicsManager.h"

namespace {

// Four pre-transformed corners over the whole back buffer, as a strip.
void DrawFullScreenQuad(plat::Device& device, float width, float height) {
    const plat::VertexPositionRhwTex1 quad[4] = {{0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
                                                 {width, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f},
                                                 {0.0f, height, 0.0f, 1.0f, 0.0f, 1.0f},
                                                 {width, height, 0.0f, 1.0f, 1.0f, 1.0f}};
    device.SetVertexFormat(plat::VertexFormat::PositionRhwTex1);
    device.DrawPrimitiveUp(plat::PrimitiveType::TriangleStrip, 2, quad, sizeof(plat::VertexPositionRhwTex1));
}

}  // namespace

PostEffect& PostEffect::GetInstance() {
    static PostEffect* instance = [] {
        static PostEffect effect;
        effect.Init();
        return &effect;
    }();
    return *instance;
}

void PostEffect::Init() {
    const PresentParameters& present = GraphicsManager::GetInstance().GetPresentParameters();
    sceneTarget_.Create(present.backBufferWidth, present.backBufferHeight, plat::UsageRenderTarget,
                        plat::Format::A8R8G8B8, plat::Pool::Default);
    shockBlur_ = std::make_shared<ShockBlur>();
    shockBlur_->Init();
    blurPower_ = 0.0f;
    if (plat::Effect* effect = shockBlur_->GetEffect()) {
        const float centre[2] = {0.5f, 0.5f};
        effect->SetValue("g_CenterTexel", centre, sizeof centre);
        effect->SetFloat("g_BlurPower", 0.0f);
    }
}

void PostEffect::RunPass(plat::Effect& effect, const char* technique) {
    GraphicsManager& graphics = GraphicsManager::GetInstance();
    const PresentParameters& present = graphics.GetPresentParameters();
    const EffectPass pass(&effect, technique);
    if (!pass.Active()) return;
    DrawFullScreenQuad(*graphics.GetDevice(), static_cast<float>(present.backBufferWidth),
                       static_cast<float>(present.backBufferHeight));
}

void PostEffect::Draw() {
    GraphicsManager& graphics = GraphicsManager::GetInstance();
    plat::Device* device = graphics.GetDevice();
    if (!device) return;
    plat::Effect* effect = shockBlur_ ? shockBlur_->GetEffect() : nullptr;
    Texture* picture = &sceneTarget_;

    // Without a blur its pass copies the picture unchanged, so the final pass may as well read the scene target:
    // a whole-screen pass less in most frames, which the software rasteriser feels.
    const bool blurring = !(blurPower_ <= 0.0f);
    if (effect && sceneTarget_.texture && blurring) {
        effect->SetFloat("g_BlurPower", blurPower_);
        effect->SetTexture("InputTex", sceneTarget_.texture.get());
        // The blur reads the scene target and draws into its own target, never into the texture it reads.
        Texture& blurred = shockBlur_->GetTarget();
        if (blurred.surface) {
            device->SetRenderTarget(0, blurred.surface);
            RunPass(*effect, "ShockBlurTech");
            picture = &blurred;
        }
    }

    device->SetRenderTarget(0, graphics.GetSavedBackBuffer());
    for (int i = 1; i < plat::kMaxRenderTargets; ++i) device->SetRenderTarget(i, nullptr);
    if (!picture->texture) return;  // no scene target: the frame was drawn on the back buffer itself

    if (effect) {
        const plat::Vec4 texel{1.0f / static_cast<float>(sceneTarget_.imageInfo.width),
                               1.0f / static_cast<float>(sceneTarget_.imageInfo.height), 0.0f, 0.0f};
        effect->SetVector("TexelSize", texel);
        effect->SetTexture("InputTex", picture->texture.get());
        effect->SetVector("Color", {1.0f, 1.0f, 1.0f, 1.0f});
        RunPass(*effect, "NormalTech");
    } else if (graphics.GetSavedBackBuffer()) {
        device->StretchRect(*picture->surface, *graphics.GetSavedBackBuffer());
    }
}
