// ToonShader: the one effect (data/Shader/TestShader02.fx) that draws every mesh of the main pass, the blank
// white texture that stands in for untextured subsets, the toon ramp and the environment cube map, and the
// per-frame table of ten point lights.
//
// Frame protocol: a world update starts with ClearPointLights, emitters call AddPointLight, SetPointLights
// uploads the table; the world's draw sets the frame parameters ("mV", "mP", "CamPos", the light, "mLightVP",
// "ShadowTex"), then each object sets "mW" (and its own parameters, set back to 0 after it) and calls DrawMesh.
// While the effect is missing (the file failed to compile, or Init has not run) parameters are not set and
// draws are skipped.
//
// Init and Release run on the loading thread or while the main thread draws only the loading screen; the point
// lights and the draws belong to the main thread.
#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "platform/gfx/Effect.h"
#include "platform/gfx/GpuResources.h"
#include "platform/math/Frustum.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

#include <cstddef>
#include <memory>
#include <string>

struct POINT_LIGHT {
    plat::Vec3 position;  // world units
    float flag = 0.0f;    // 1.0 active; 0.0 after clearing
};

class ToonShader {
public:
    static constexpr int kPointLightCount = 10;

    static ToonShader& GetInstance();

    // (Re)creates the effect, the blank texture and the cube map and fetches the ramp. When the effect does
    // not compile, its compiler text is shown in a box captioned "シェーダコンパイルエラー" and nothing else
    // is made.
    void Init();
    // Releases the effect, the blank texture and the cube map (the ramp belongs to the resource cache).
    void Release();
    // Draws every subset of `mesh` with the current parameters; nothing for a null or empty mesh. With the
    // drawing path's culling, a mesh or chunk outside the view of "mW", "mV" and "mP" is not submitted; with
    // its skipped terms, the point lights that reach no face of the mesh are left dark for the draw and the
    // chunks wholly outside the light's box ("mLightVP") are drawn without the shadow lookup (both give the
    // same pixels as the full terms, which are zero there).
    void DrawMesh(const Mesh* mesh);

    void ClearPointLights();
    // Takes the first free slot; dropped silently when all ten are active.
    void AddPointLight(const plat::Vec3& position);
    void SetPointLights();

    // Effect parameters by name; false (and nothing set) while the effect is missing or for an unknown name.
    bool SetMatrix(const std::string& name, const plat::Matrix& value);
    bool SetVector(const std::string& name, const plat::Vec4& value);
    bool SetFloat(const std::string& name, float value);
    bool SetBool(const std::string& name, bool value);
    bool SetValue(const std::string& name, const void* data, std::size_t bytes);
    bool SetTexture(const std::string& name, plat::GpuTexture* texture);

    std::unique_ptr<plat::Effect> effect;               // null while missing
    Texture blankTexture;                               // 1x1 opaque white
    Texture* rampTexture = nullptr;                     // from the resource cache
    std::shared_ptr<plat::GpuCubeTexture> cubeTexture;  // owned
    POINT_LIGHT pointLights[kPointLightCount];

private:
    plat::Frustum ViewVolume(const plat::Matrix& world) const;
    std::uint32_t ActiveLights() const;
    std::uint32_t LightsReaching(const plat::GpuMesh& mesh, const plat::Matrix& world) const;
    void UsePointLights(std::uint32_t mask);

    POINT_LIGHT uploadedLights_[kPointLightCount];  // the table as SetPointLights gave it to the effect
    std::uint32_t drawnLights_ = 0;                 // the lights lit in the effect now, one bit per slot

    ToonShader() = default;
    ~ToonShader();
    ToonShader(const ToonShader&) = delete;
    ToonShader& operator=(const ToonShader&) = delete;
};
