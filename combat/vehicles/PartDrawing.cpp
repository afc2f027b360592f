/*
 * Sends a single part to the toon or shadow pass, setting its matrix first so that the draw does
 * not use the previous part's placement.
 */
#include "combat/vehicles/PartDrawing.h"

#include "engine/shading/ShadowMap.h"
#include "engine/shading/ToonShader.h"

void DrawPartMesh(const plat::Matrix& world, const Mesh* mesh) {
    if (!mesh) return;
    ToonShader& shader = ToonShader::GetInstance();
    shader.SetMatrix("mW", world);
    shader.DrawMesh(mesh);
}

void DrawPartMeshShadow(const plat::Matrix& world, const Mesh* mesh) {
    if (!mesh) return;
    ShadowMap& shadow = ShadowMap::GetInstance();
    shadow.SetMatrix("mW", world);
    shadow.DrawMesh(mesh);
}
