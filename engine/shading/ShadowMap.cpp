// The shadow pass: its effect and targets, the light's box, the caster draws.
#include "engine/shading/ShadowMap.h"

#include "engine/graphics/GraphicsManager.h"
#include "engine/graphics/EffectFile.h"
#include "engine/graphics/DrawPath.h"
#include "platform/math/Frustum.h"

namespace {

constexpr const char* kEffectPath = "data/Shader/ShadowMap.fx";

}  // namespace

ShadowMap& ShadowMap::GetInstance() {
    static ShadowMap instance;
    return instance;
}

ShadowMap::ShadowMap() {
    effect = LoadEffectFile(kEffectPath);
    // Returning here leaves shadowTexture without a surface, which Begin and DrawMesh test before
    // touching the targets.
    if (!effect) {
        return;
    }
    shadowTexture.Create(kSize, kSize, plat::UsageRenderTarget, plat::Format::R32F, plat::Pool::Default);
    depthSurface = plat::Surface::CreateDepthStencil(kSize, kSize, plat::Format::D24S8);
}

void ShadowMap::Begin(const plat::Vec3& eye) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!device) {
        return;
    }
    plat::Light light;
    device->GetLight(0, &light);
    // Light 0 gives only a direction; `eye` stands in for its position, and the target lies one
    // direction vector ahead of it.
    const plat::Matrix view = plat::MatrixLookAtLH(eye, eye + light.direction, {0.0f, 1.0f, 0.0f});
    const plat::Matrix projection = plat::MatrixOrthoLH(kBoxSize, kBoxSize, kNear, kFar);
    SetMatrix("mLV", view);
    SetMatrix("mLP", projection);
    // Vectors multiply from the left, so view comes before projection; DrawMesh puts the world
    // matrix in front in the same way.
    lightViewProjection = view * projection;

    // Saved before the switch below, since End can restore only what was current at this point.
    savedRenderTarget = device->GetRenderTarget(0);
    savedDepthSurface = device->GetDepthStencilSurface();
    // Without the shadow texture (no effect) the pass leaves the frame's own targets in place.
    if (shadowTexture.surface) {
        device->SetRenderTarget(0, shadowTexture.surface);
        device->SetDepthStencilSurface(depthSurface);
        // White stores 1.0 in the R32F target, the same as the cleared depth, so a texel that no
        // caster covers reads as farthest.
        device->Clear(plat::ClearTarget | plat::ClearDepth, 0xFFFFFFFFu, 1.0f, 0);
    }
}

void ShadowMap::DrawMesh(const Mesh* mesh) {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    if (!effect || !device || !mesh || !mesh->mesh || !shadowTexture.surface) {
        return;
    }
    // The light's box is the pass's clip volume: what lies outside it casts nothing into the map.
    const bool cull = DrawPath::Current().cull;
    // Read back from the effect, so "mW" must be set before each call; a stale one would cull
    // against the previous caster's placement.
    plat::Matrix world;
    effect->GetMatrix("mW", &world);
    // With the world matrix included, the box is in the mesh's own space and its bounds need no
    // transforming.
    const plat::Frustum box(world * lightViewProjection);
    if (cull && !box.Meets(mesh->mesh->Bounds())) {
        return;
    }
    const EffectPass pass(effect.get(), "Tech");
    if (!pass.Active()) {
        return;
    }
    for (std::uint32_t i = 0; i < mesh->materialCount; ++i) {
        effect->SetTexture("MeshTex", mesh->textures[i].texture.get());
        // The texture changes while the pass is active, so it must be committed before the draw.
        effect->CommitChanges();
        mesh->mesh->DrawSubset(*device, i, cull ? &box : nullptr);
    }
}

void ShadowMap::End() {
    plat::Device* device = GraphicsManager::GetInstance().GetDevice();
    // Null when Begin found no device.
    if (device && savedRenderTarget) {
        device->SetRenderTarget(0, savedRenderTarget);
        device->SetDepthStencilSurface(savedDepthSurface);
    }
    savedRenderTarget.reset();
    savedDepthSurface.reset();
}

void ShadowMap::ReleaseDepthSurface() { depthSurface.reset(); }

bool ShadowMap::SetMatrix(const std::string& name, const plat::Matrix& value) {
    return effect && effect->SetMatrix(name, value);
}
