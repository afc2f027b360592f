// The mesh textures and the few world-space images of the vehicles and projectiles. Every pattern that a mesh
// repeats is built from periodic noise, so it tiles without a seam.
#pragma once

#include "Image.h"

namespace meshgen {

// Blotched camouflage in the given three colours, with faint panel grain; tiles in u and v.
Image CamoTexture(int size, uint32_t seed, Color base, Color mid, Color dark);
// Charred, sooty metal for wrecks; tiles.
Image BurntTexture(int size, uint32_t seed);
// Dark rubber with fine grain and moulded sidewall rings (u across the tyre, v around it).
Image TireTexture(int size);
// Track links: 16 steel plates along v with cleats and a centre guide; tiles in v.
Image TrackTexture(int size);
// Brass for casings, steel-grey with a painted band for shells, dark metal for splinters.
Image BrassTexture(int size);
Image ShellTexture(int size);
Image SplinterTexture(int size);

// Tyre marks: grey tread blocks across u, clear u edges, constant along v, alpha at most 120.
Image TireMarksTexture();
// Jeep muzzle flash: left half transparent black, a star flash in the right half, core low (v ~ 0.85),
// at least 16 px clear at the right edge.
Image JeepMuzzleFlashTexture();
// Tracer: bright core across u with soft edges, alpha 1 at v 0 fading to 0 at v 1.
Image TracerTexture();

// Ground textures, 512 square, seamless in u and v (the terrain repeats them every 16 units).
Image SandTexture();
Image RockTexture();
Image EarthTexture();
Image RunwayTexture();
// The title's moving ground: 2048 square, dune ripples across u, seamless in v (it scrolls) and in u.
Image DesertGroundTexture();
// 1024 x 512 equirectangular sky: zenith blue, haze at +5 degrees, sand haze below; u = 0 faces +x.
Image SkyTexture();

// Map object textures (powers of two, seamless where they repeat).
Image DrumTexture();  // red barrel with a yellow band and ribs, u around, v down
Image ConcreteTexture();
Image MudBrickTexture();
Image TimberTexture();
Image CorrugatedTexture();
Image SandbagTexture();
Image CrateTexture();
Image PalmTexture();       // trunk rings (left half) and fronds (right half)
Image TankPaintTexture();  // pale fuel-tank paint with weld seams
Image SteelTexture();      // gate steel with rivets and hazard stripes at the bottom

}  // namespace meshgen
