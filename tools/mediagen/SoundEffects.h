// The game's sound effects (data/Sound/SE/): gun crack, cannon boom, shell landing, three explosions, the boss
// klaxon and the menu tick. Samples in -1..1 at 44100 Hz, mono.
#pragma once

#include <vector>

namespace mediagen {

std::vector<float> MakeGunShot();               // under 0.25 s
std::vector<float> MakeCannonShot();            // about 1.2 s
std::vector<float> MakeShellLanding();          // about 1.5 s
std::vector<float> MakeExplosion(int variant);  // 1, 2, 3: 1.5 to 2.5 s
std::vector<float> MakeKlaxon();                // 0.8 s, under the 0.928 s between repeats
std::vector<float> MakeClick();                 // under 0.15 s

}  // namespace mediagen
