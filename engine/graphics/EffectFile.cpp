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

EffectPass::EffectPass(plat::Effect* effect, const char* technique) : m_effect(effect) {
    if (!m_effect || !m_effect->SetTechnique(technique)) {
        return;
    }
    m_begun = m_effect->Begin(nullptr, 0);
    m_active = m_begun && m_effect->BeginPass(0);
}

EffectPass::~EffectPass() {
    if (m_active) {
        m_effect->EndPass();
    }
    if (m_begun) {
        m_effect->End();
    }
}
