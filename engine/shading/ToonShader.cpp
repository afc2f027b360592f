// The toon shader's effect, its textures, its draws and its point lights.
#include "engine/shading/ToonShader.h"

#include "engine/graphics/DrawPath.h"
#include "engine/graphics/EffectFile.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/resource/ResourceManager.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/log/Log.h"
#include "platform/math/Frustum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Loads one effect with its textures, then feeds it material, light and frame parameters. Init
// builds the GPU objects, DrawMesh walks a mesh's subsets inside one pass, and the point light
// table is filled in ordinary memory until SetPointLights copies it into the effect. A null effect
// is the shared off switch that uploads, setters and draws test first, while the light table can
// be edited without it.
constexpr const char* kEffectPath = "data/Shader/TestShader02.fx";
constexpr const char* kRampPath = "data/shader/toon2.png";
constexpr const char* kCubePath = "data/shader/CubeDesert02.dds";

plat::Vec4 AsVector(const plat::ColorValue& c) { return {c.r, c.g, c.b, c.a}; }

// Writes a single 32-bit texel, which fills level 0 only because the blank texture is 1x1; a
// larger one would need a loop over its rows.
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
    // A new effect starts with every light slot dark.
    std::fill(std::begin(uploadedLights_), std::end(uploadedLights_), POINT_LIGHT{});
    drawnLights_ = 0;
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

namespace {

// How far a point light reaches in the effect ("kPointLightReach"), and how far beyond it a light must stand
// before a draw leaves it out, so that rounding never drops a light that shades a pixel.
constexpr float kPointLightReach = 15.0f;
constexpr float kReachMargin = 0.1f;

float RowLength(const plat::Matrix& m, int row) {
    return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
}

float RowDot(const plat::Matrix& m, int a, int b) {
    return m.m[a][0] * m.m[b][0] + m.m[a][1] * m.m[b][1] + m.m[a][2] * m.m[b][2];
}

// The least and the most a world matrix stretches a distance: exact for a rotation with one scale on every
// axis (the world matrices of the map, its sky and its objects); otherwise 0 and a bound of the most.
void Stretch(const plat::Matrix& world, float& least, float& most) {
    const float lengths[3] = {RowLength(world, 0), RowLength(world, 1), RowLength(world, 2)};
    const float longest = std::max({lengths[0], lengths[1], lengths[2]});
    const float shortest = std::min({lengths[0], lengths[1], lengths[2]});
    const float tolerance = 1e-4f * longest * longest;
    const bool similar = longest - shortest <= 1e-4f * longest && std::fabs(RowDot(world, 0, 1)) <= tolerance &&
        std::fabs(RowDot(world, 0, 2)) <= tolerance && std::fabs(RowDot(world, 1, 2)) <= tolerance;
    least = similar ? shortest : 0.0f;
    most = similar ? longest : std::sqrt(lengths[0] * lengths[0] + lengths[1] * lengths[1] + lengths[2] * lengths[2]);
}

}  // namespace

// The clip volume of the draw about to be made, in the mesh's own space.
plat::Frustum ToonShader::ViewVolume(const plat::Matrix& world) const {
    plat::Matrix view, projection;
    effect->GetMatrix("mV", &view);
    effect->GetMatrix("mP", &projection);
    return plat::Frustum(world * view * projection);
}

std::uint32_t ToonShader::ActiveLights() const {
    std::uint32_t mask = 0;
    for (int i = 0; i < kPointLightCount; ++i) {
        if (uploadedLights_[i].flag == 1.0f) mask |= 1u << i;
    }
    return mask;
}

// The active lights that reach some face of `mesh` placed by `world`: its faces lie between the inner radius
// and the bounds' radius from the bounds' centre.
std::uint32_t ToonShader::LightsReaching(const plat::GpuMesh& mesh, const plat::Matrix& world) const {
    float least = 0.0f, most = 0.0f;
    Stretch(world, least, most);
    const plat::Vec3 centre = plat::TransformCoord(mesh.Bounds().centre, world);
    const float outer = mesh.Bounds().radius * most, inner = mesh.InnerRadius() * least;
    std::uint32_t mask = 0;
    for (int i = 0; i < kPointLightCount; ++i) {
        if (uploadedLights_[i].flag != 1.0f) continue;
        const float distance = plat::Length(uploadedLights_[i].position - centre);
        const float gap = std::max(distance - outer, inner - distance);
        if (gap < kPointLightReach + kReachMargin) mask |= 1u << i;
    }
    return mask;
}

// The effect's light flags for the next draw: the lights of `mask` lit, every other slot dark.
void ToonShader::UsePointLights(std::uint32_t mask) {
    if (mask == drawnLights_) return;
    for (int i = 0; i < kPointLightCount; ++i) {
        const float flag = (mask >> i) & 1u ? uploadedLights_[i].flag : 0.0f;
        effect->SetValueElement("PointLightFlg", static_cast<std::size_t>(i), &flag, sizeof flag);
    }
    drawnLights_ = mask;
}

void ToonShader::DrawMesh(const Mesh* mesh) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!effect || !device || !mesh || !mesh->mesh) {
        return;
    }
    const DrawPath& path = DrawPath::Current();
    plat::Matrix world;
    effect->GetMatrix("mW", &world);
    const plat::Frustum view = ViewVolume(world);
    if (path.cull && !view.Meets(mesh->mesh->Bounds())) {
        return;
    }
    // What shows of the mesh decides what is shaded: only the lights that reach it, and the shadow lookup only
    // for the chunks inside the light's box.
    UsePointLights(path.skipTerms ? LightsReaching(*mesh->mesh, world) : ActiveLights());
    std::optional<plat::Frustum> lightBox;
    if (path.skipTerms) {
        plat::Matrix lightViewProjection;
        effect->GetMatrix("mLightVP", &lightViewProjection);
        lightBox.emplace(world * lightViewProjection);
    }
    const EffectPass pass(effect.get(), "Tech");
    if (!pass.Active()) {
        return;
    }
    plat::GpuTexture* ramp = rampTexture ? rampTexture->texture.get() : nullptr;
    const plat::Frustum* within = path.cull ? &view : nullptr;
    effect->SetBool("AllTerms", !path.skipTerms);
    for (std::uint32_t i = 0; i < mesh->materialCount; ++i) {
        const plat::MeshMaterial& material = mesh->materials[i];
        const Texture& texture = mesh->textures[i].texture ? mesh->textures[i] : blankTexture;
        effect->SetVector("MateDiffuse", AsVector(material.diffuse));
        effect->SetVector("MateSpecular", AsVector(material.specular));
        effect->SetFloat("MateSpePower", material.power);
        effect->SetTexture("MateDiffuseTex", texture.texture.get());
        effect->SetTexture("ToonTex", ramp);
        if (!lightBox) {
            effect->SetBool("ShadowLookup", true);
            effect->CommitChanges();
            mesh->mesh->DrawSubset(*device, i, within);
            continue;
        }
        for (const bool inBox : {true, false}) {
            effect->SetBool("ShadowLookup", inBox);
            effect->CommitChanges();
            mesh->mesh->DrawSubset(*device, i, within, &*lightBox, inBox);
        }
    }
}

void ToonShader::ClearPointLights() {
    for (POINT_LIGHT& light : pointLights) {
        light = POINT_LIGHT{};
    }
}

void ToonShader::AddPointLight(const plat::Vec3& position) {
    for (POINT_LIGHT& light : pointLights) {
        // The flag alone marks a slot as taken: with slots 0 and 1 active, the next light goes
        // into slot 2.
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
    std::copy(std::begin(pointLights), std::end(pointLights), std::begin(uploadedLights_));
    drawnLights_ = ActiveLights();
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
