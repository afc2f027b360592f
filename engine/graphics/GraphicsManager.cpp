// GraphicsManager: device start-up, default states and light 0.
#include "engine/graphics/GraphicsManager.h"

#include "platform/log/Log.h"
#include "platform/math/Viewport.h"
#include "platform/os/MessageBox.h"

namespace {

using plat::RenderState;
using plat::SamplerState;
using plat::TextureStageState;

// Brings up the graphics device and the objects that go with it, sets the fixed-function defaults
// and light 0, and takes it all down again. Init has to succeed first: without a device,
// SetDefaultRenderStates and SetDirectionalLight return without effect. The default states end up
// in SetDirectionalLight, which Light::Apply also calls, so the later of the two decides light 0.
template <typename E>
std::uint32_t U(E value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

GraphicsManager& GraphicsManager::GetInstance() {
    // Never destroyed: the shutdown sequence releases what it holds, before the GL contexts go.
    static GraphicsManager* instance = new GraphicsManager();
    return *instance;
}

bool GraphicsManager::Init(plat::Window* window, int width, int height, bool fullScreen) {
    // A null window or a size of zero or less fails before any field changes, and without the
    // message box.
    if (!window || width <= 0 || height <= 0) return false;
    presentParameters_ = PresentParameters{};
    if (fullScreen) {
        presentParameters_.backBufferWidth = static_cast<std::uint32_t>(width);
        presentParameters_.backBufferHeight = static_cast<std::uint32_t>(height);
        presentParameters_.windowed = false;
        window->EnterFullScreen();
    } else {
        // Windowed, the back buffer takes the client area (1280x720 before the window is maximised).
        const plat::Size client = window->GetClientSize();
        // Each dimension falls back on its own: a client area of 0 x 700 with a requested 1280 x
        // 720 gives 1280 x 700.
        presentParameters_.backBufferWidth = static_cast<std::uint32_t>(client.width > 0 ? client.width : width);
        presentParameters_.backBufferHeight = static_cast<std::uint32_t>(client.height > 0 ? client.height : height);
        presentParameters_.windowed = true;
    }
    std::string error;
    device_ =
        plat::Device::Create(*window, presentParameters_.backBufferWidth, presentParameters_.backBufferHeight, &error);
    if (!device_) {
        while (!error.empty() && error.back() == '\n') error.pop_back();
        plat::LogError("engine", "the graphics device could not be created:\n%s", error.c_str());
        plat::ShowMessageBox(plat::MessageBoxRequest{window, "Direct3Dの初期化に失敗", "Direct3D初期化",
                                                     plat::MessageBoxButtons::Ok, plat::MessageBoxIcon::Error, 0});
        return false;
    }
    sprite_ = plat::SpriteBatch::Create(*device_);
    font_ = plat::Font::Create("ＭＳ Ｐゴシック", 30);
    // Taken while the new device still has its initial target bound. PostEffect::Draw binds this
    // surface for its final pass, so saving it after a target change would send the frame
    // elsewhere.
    savedBackBuffer_ = device_->GetRenderTarget(0);
    savedDepthSurface_ = device_->GetDepthStencilSurface();
    return true;
}

void GraphicsManager::SetDefaultRenderStates() {
    plat::Device* d = device_.get();
    if (!d) return;
    d->SetRenderState(RenderState::DepthEnable, 1);
    d->SetRenderState(RenderState::DepthWrite, 1);
    d->SetRenderState(RenderState::StencilEnable, 1);
    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    d->SetRenderState(RenderState::BlendOp, U(plat::BlendOp::Add));
    // Source times alpha plus destination times one minus alpha. QuadBatch::Draw puts back this
    // same pair as constants, so a change here needs the same change there.
    d->SetRenderState(RenderState::SrcBlend, U(plat::BlendFactor::SrcAlpha));
    d->SetRenderState(RenderState::DestBlend, U(plat::BlendFactor::InvSrcAlpha));
    d->SetRenderState(RenderState::NormalizeNormals, 1);
    d->SetRenderState(RenderState::ShadeMode, U(plat::ShadeMode::Gouraud));
    d->SetRenderState(RenderState::CullMode, U(plat::CullMode::CounterClockwise));
    d->SetRenderState(RenderState::SeparateAlphaBlendEnable, 1);
    d->SetRenderState(RenderState::BlendOpAlpha, U(plat::BlendOp::Add));
    // Alpha gets its own source factor so that coverage builds up: 0.5 drawn over 0.5 stores 0.5 +
    // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    d->SetRenderState(RenderState::SrcBlendAlpha, U(plat::BlendFactor::One));
    d->SetRenderState(RenderState::DestBlendAlpha, U(plat::BlendFactor::InvSrcAlpha));
    // Texture alpha times diffuse alpha, which lets a quad fade through its vertex colour: 0.5
    // times 0.5 blends at 0.25.
    d->SetTextureStageState(0, TextureStageState::AlphaOp, U(plat::TextureOp::Modulate));
    d->SetTextureStageState(0, TextureStageState::AlphaArg1, U(plat::TextureArg::Texture));
    d->SetTextureStageState(0, TextureStageState::AlphaArg2, U(plat::TextureArg::Diffuse));
    d->SetTextureStageState(0, TextureStageState::ColorOp, U(plat::TextureOp::Modulate));
    d->SetTextureStageState(0, TextureStageState::ColorArg1, U(plat::TextureArg::Texture));
    d->SetTextureStageState(0, TextureStageState::ColorArg2, U(plat::TextureArg::Diffuse));
    d->SetSamplerState(0, SamplerState::MinFilter, U(plat::TextureFilter::Linear));
    d->SetSamplerState(0, SamplerState::MagFilter, U(plat::TextureFilter::Linear));
    d->SetSamplerState(0, SamplerState::MipFilter, U(plat::TextureFilter::Linear));
    d->SetSamplerState(0, SamplerState::AddressU, U(plat::TextureAddress::Wrap));
    d->SetSamplerState(0, SamplerState::AddressV, U(plat::TextureAddress::Wrap));
    // Render and sampler states take integers, so the float's bit pattern is passed; a numeric
    // cast would not give the bias. The negative value selects more detailed mip levels.
    d->SetSamplerState(0, SamplerState::MipLodBias, plat::FloatBits(-1.0f));
    const plat::ColorValue white{1.0f, 1.0f, 1.0f, 1.0f};
    SetDirectionalLight({0.5f, -1.0f, 0.3f}, white, white, white);
    d->SetRenderState(RenderState::SpecularEnable, 1);
    d->SetRenderState(RenderState::FogEnable, 0);
}

void GraphicsManager::SetDirectionalLight(const plat::Vec3& direction, const plat::ColorValue& diffuse,
                                          const plat::ColorValue& ambient, const plat::ColorValue& specular) {
    if (!device_) return;
    plat::Light light{};
    light.type = plat::LightType::Directional;
    light.diffuse = diffuse;
    light.ambient = ambient;
    light.specular = specular;
    // Callers may pass any non-zero length: the default (0.5, -1, 0.3) becomes about (0.43, -0.86,
    // 0.26).
    light.direction = plat::Normalize(direction);
    device_->SetLight(0, light);
    device_->LightEnable(0, true);
}

void GraphicsManager::Release() {
    savedBackBuffer_.reset();
    savedDepthSurface_.reset();
    sprite_.reset();
    font_.reset();
    // The device goes last because the surfaces and the sprite batch came from it. Resetting empty
    // pointers does nothing, so Release can run twice.
    device_.reset();
}
