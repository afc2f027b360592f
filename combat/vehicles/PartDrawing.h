// How a vehicle draws one of its parts: the part's world matrix as the effect's "mW", then the part mesh, through
// the toon shader in the main pass or the shadow map in the shadow pass. An empty part-mesh slot (one the data
// file left out) draws nothing and leaves "mW" alone.
#pragma once

#include "engine/graphics/Mesh.h"
#include "platform/math/Matrix.h"

void DrawPartMesh(const plat::Matrix& world, const Mesh* mesh);
void DrawPartMeshShadow(const plat::Matrix& world, const Mesh* mesh);
