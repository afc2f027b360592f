// ShadowMap: the depth of the shadow casters seen from the directional light, rendered once per frame before
// the main pass into a 1024x1024 R32F target through data/Shader/ShadowMap.fx. The light looks through an
// orthographic box 100 units wide and high, 1 to 100 units deep, from an eye the world chooses (near the
// camera in a mission, near the player on the title screen), so shadows exist only around that point. The
// toon shader compares against the stored depth through "mLightVP" (TestShader02.fx).
//
// Use in a frame: Begin (eye); per caster SetMatrix("mW", world) and DrawMesh; End; then give the toon shader
// lightViewProjection as "mLightVP" and shadowTexture as "ShadowTex". Main thread only. Everything is made on
// first use and kept until process exit; while the effect is missing the pass draws nothing.
#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/GpuResources.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <memory>
#include <string>

class ShadowMap {
public:
    static constexpr unsigned kSize = 1024;
    static constexpr float kBoxSize = 100.0f;  // width and height of the light's box, in world units
    static constexpr float kNear = 1.0f;
    static constexpr float kFar = 100.0f;

    static ShadowMap& GetInstance();

    // Sets up the light's view and projection from light 0 of the device and makes the shadow texture and the
    // shadow depth surface the targets, cleared to depth 1.
    void Begin(const plat::Vec3& eye);
    // Draws every subset of `mesh` into the shadow map with the current "mW". With the drawing path's culling, a
    // mesh or chunk outside the light's box is not submitted.
    void DrawMesh(const Mesh* mesh);
    // Restores the targets that were set at Begin.
    void End();
    void ReleaseDepthSurface();

    // An effect parameter by name; false (and nothing set) while the effect is missing.
    bool SetMatrix(const std::string& name, const plat::Matrix& value);

    std::unique_ptr<plat::Effect> effect;              // null while missing
    Texture shadowTexture;                             // 1024x1024 R32F render target
    std::shared_ptr<plat::Surface> depthSurface;       // 1024x1024 D24S8
    plat::Matrix lightViewProjection;                  // of the last Begin; identity before the first
    std::shared_ptr<plat::Surface> savedRenderTarget;  // held from Begin to End
    std::shared_ptr<plat::Surface> savedDepthSurface;

private:
    ShadowMap();
    ~ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
};
