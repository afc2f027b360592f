// The ground meshes of the title map and the three stages, the sky dome and their textures. A ground is one
// height-field grid without holes, clockwise seen from above, with smooth normals, world texture coordinates
// (one repeat per 16 units) and a material per face (sand, rock, packed earth, runway).
#pragma once

#include "Output.h"

namespace meshgen {

// Height of each stage's ground at (x, z); the meshes sample it at their grid points.
float Stage01Height(float x, float z);
float Stage02Height(float x, float z);
float Stage03Height(float x, float z);

void WriteTerrain(Output& out);
// data/map/sky.x and data/map/Sky.x (identical), data/map/sky.png and data/map/desert_tex02.jpg.
void WriteSky(Output& out);

}  // namespace meshgen
