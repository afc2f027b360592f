// Writes a MeshBuilder as a text .x file ("xof 0303txt 0032"): one top-level Mesh with positions, faces,
// indexed normals and texture coordinates (one per vertex, same indices), and a material list that gives
// every face a material. Numbers are printed in the C locale at fixed precision so the bytes never vary.
#pragma once

#include <string>

#include "MeshBuilder.h"

namespace meshgen {

// The mesh as .x text. A mesh without materials gets one white material, since the game draws per material.
std::string WriteXFile(const MeshBuilder& mesh, const std::string& name);

}  // namespace meshgen
