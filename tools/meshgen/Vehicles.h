// The three vehicles and the shared projectile meshes. Each part is modelled in its own frame (body frame:
// +z forward, +x right, y up) so that the offsets of the vehicle data files assemble it; every part file that
// the data files name is written, together with the textures its materials name.
#pragma once

#include "MeshBuilder.h"
#include "Output.h"

namespace meshgen {

void WriteJeep(Output& out);
void WriteTank(Output& out);
void WritePlane(Output& out);
// Tank_Bullet02.x, cartridge_ver2.x, splinter01.x, their textures and the tracer image.
void WriteProjectiles(Output& out);

// Shared by the vehicle builders.
Material Textured(const std::string& texture, float specular = 0.2f, float power = 16);
Material Plain(float r, float g, float b, float specular = 0.15f, float power = 12);
Material Glowing(float r, float g, float b);
// Moves every vertex by a hash of its position (vertices at one position move together, so no cracks open):
// dents and buckles for wrecks and jagged debris.
void Dent(MeshBuilder& mesh, uint32_t seed, float amount);
// A closed box mesh for collision (never drawn, but given a material like every mesh).
void AddCollBox(MeshBuilder& mesh, Vec3 lo, Vec3 hi);

}  // namespace meshgen
