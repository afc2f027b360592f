// The toon shader's effect, its textures, its draws and its point lights.
#include "engine/shading/ToonShader.h"

#include "engine/graphics/DrawPath.h"
#include "engine/graphics/EffectFile.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/resource/ResourceManager.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/log/Log.h"
#include "platform/math/Frustum.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kEffectPath = "data/Shader/TestShader02.fx";
constexpr const char* kRampPath = "data/shader/toon2.png";
constexpr const char* kCubePath = "data/shader/CubeDesert02.dds";

plat::Vec4 AsVector(const plat::ColorValue& c) { return {c.r, c.g, c.b, c.a}; }

void FillWhite(Texture& texture) {
    const plat::LockedRect lock = texture.texture->LockRect(0);
    if (!lock.bits) {
        return;
    }
    *static_cast<std::uint32_t*>(lock.bits) = 0xFFFFFFFFu;
    texture.texture->UnlockRect(0);
}

}  // namespace

ToonShader& ToonShader::GetInstance() {
    static ToonShader instance;
    return instance;
}

ToonShader::~ToonShader() { Release(); }

void ToonShader::Init() {
    Release();
    effect = LoadEffectFile(kEffectPath);
    if (!effect) {
        return;
    }
    rampTexture = ResourceManager::GetInstance().GetTexture(kRampPath);
    if (blankTexture.Create(1, 1, plat::UsageNone, plat::Format::A8R8G8B8, plat::Pool::Managed)) {
        FillWhite(blankTexture);
    }
    std::string error;
    cubeTexture = plat::LoadCubeTextureFromFile(kCubePath, nullptr, &error);
    if (!cubeTexture) {
        plat::LogOnce(plat::LogLevel::Warning, "engine", kCubePath, "cannot load the cube texture %s: %s", kCubePath,
                      error.c_str());
    }
    effect->SetTexture("CubeTex", cubeTexture.get());
}

void ToonShader::Release() {
    effect.reset();
    blankTexture.Release();
    cubeTexture.reset();
}

// The clip volume of the draw about to be made, in the mesh's own space.
plat::Frustum ToonShader::ViewVolume() const {
    plat::Matrix world, view, projection;
    effect->GetMatrix("mW", &world);
    effect->GetMatrix("mV", &view);
    effect->GetMatrix("mP", &projection);
    return plat::Frustum(world * view * projection);
}

void ToonShader::DrawMesh(const Mesh* mesh) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!effect || !device || !mesh || !mesh->mesh) {
        return;
    }
    const bool cull = DrawPath::Current().cull;
    const plat::Frustum view = ViewVolume();
    if (cull && !view.Meets(mesh->mesh->Bounds())) {
        return;
    }
    const EffectPass pass(effect.get(), "Tech");
    if (!pass.Active()) {
        return;
    }
    plat::GpuTexture* ramp = rampTexture ? rampTexture->texture.get() : nullptr;
    for (std::uint32_t i = 0; i < mesh->materialCount; ++i) {
        const plat::MeshMaterial& material = mesh->materials[i];
        const Texture& texture = mesh->textures[i].texture ? mesh->textures[i] : blankTexture;
        effect->SetVector("MateDiffuse", AsVector(material.diffuse));
        effect->SetVector("MateSpecular", AsVector(material.specular));
        effect->SetFloat("MateSpePower", material.power);
        effect->SetTexture("MateDiffuseTex", texture.texture.get());
        effect->SetTexture("ToonTex", ramp);
        effect->CommitChanges();
        mesh->mesh->DrawSubset(*device, i, cull ? &view : nullptr);
    }
}

void ToonShader::ClearPointLights() {
    for (POINT_LIGHT& light : pointLights) {
        light = POINT_LIGHT{};
    }
}

void ToonShader::AddPointLight(const plat::Vec3& position) {
    for (POINT_LIGHT& light : pointLights) {
        if (light.flag != 1.0f) {
            light = {position, 1.0f};
            return;
        }
    }
}

void ToonShader::SetPointLights() {
    if (!effect) {
        return;
    }
    for (int i = 0; i < kPointLightCount; ++i) {
        const float position[3] = {pointLights[i].position.x, pointLights[i].position.y, pointLights[i].position.z};
        effect->SetValueElement("PointLightPos", static_cast<std::size_t>(i), position, sizeof position);
        effect->SetValueElement("PointLightFlg", static_cast<std::size_t>(i), &pointLights[i].flag,
                                sizeof pointLights[i].flag);
    }
}

bool ToonShader::SetMatrix(const std::string& name, const plat::Matrix& value) {
    return effect && effect->SetMatrix(name, value);
}

bool ToonShader::SetVector(const std::string& name, const plat::Vec4& value) {
    return effect && effect->SetVector(name, value);
}

bool ToonShader::SetFloat(const std::string& name, float value) { return effect && effect->SetFloat(name, value); }

bool ToonShader::SetBool(const std::string& name, bool value) { return effect && effect->SetBool(name, value); }

bool ToonShader::SetValue(const std::string& name, const void* data, std::size_t bytes) {
    return effect && effect->SetValue(name, data, bytes);
}

bool ToonShader::SetTexture(const std::string& name, plat::GpuTexture* texture) {
    return effect && effect->SetTexture(name, texture);
}
