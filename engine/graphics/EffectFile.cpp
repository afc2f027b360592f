// Effect files created on the game's device, failures shown as the game shows them.
#include "engine/graphics/EffectFile.h"

#include "engine/graphics/GraphicsManager.h"
#include "platform/log/Log.h"
#include "platform/os/MessageBox.h"

#include <string>

std::unique_ptr<plat::Effect> LoadEffectFile(const char* path) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) {
        return nullptr;
    }
    std::string errors;
    std::unique_ptr<plat::Effect> effect = plat::Effect::CreateFromFile(*device, path, &errors);
    if (!effect) {
        // The text names the file and says why, whether it could not be read or did not compile.
        plat::LogOnce(plat::LogLevel::Warning, "engine", path, "%s", errors.c_str());
        plat::ShowMessageBox(
            {nullptr, errors, "シェーダコンパイルエラー", plat::MessageBoxButtons::Ok, plat::MessageBoxIcon::None, 0});
    }
    return effect;
}

EffectPass::EffectPass(plat::Effect* effect, const char* technique) : effect_(effect) {
    if (!effect_ || !effect_->SetTechnique(technique)) {
        return;
    }
    begun_ = effect_->Begin(nullptr, 0);
    active_ = begun_ && effect_->BeginPass(0);
}

EffectPass::~EffectPass() {
    if (active_) {
        effect_->EndPass();
    }
    if (begun_) {
        effect_->End();
    }
}
