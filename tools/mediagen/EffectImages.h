// The world-space effect images of data/effect/: fireball and damage-smoke sheets, puffs, decals, flashes and the
// plain white and glow-line textures that the game stretches over fades and bands.
#pragma once

#include "Image.h"

namespace mediagen {

// 8x8 cells of 128 px; frame n at column n % 8, row n / 8, played 0 -> 63 once.
Image MakeExplosionSheet();
// 8 columns x 6 rows of 128 px; frame k (0..35) at column k % 8, row k / 6 (the game indexes it so).
Image MakeDamageSmokeSheet();
// The cell the game reads for damage-smoke frame k.
int DamageSmokeColumn(int frame);
int DamageSmokeRow(int frame);
Image MakeSmokePuff();
Image MakeBurningHole();
Image MakeCrackedGlass();
Image MakeTankMuzzleFlash();
Image MakePlainWhite();
Image MakeGlowLine();
Image MakeSnowNoise();

}  // namespace mediagen
