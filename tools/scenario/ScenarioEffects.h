// The effects a script sets off (`explode`, `effect`), owned here as a wreck or a map owns its own: each
// explosion until the scene goes, and one effect of each particle kind, made on its first emission. The scene
// that shows them (the `map NAME` scenes) updates them once per frame after the quad batch is emptied, and
// draws the splinters in its main pass. What the script sets off starts in the next such update, as the game's
// owners emit during their own update (a gas tank's hole decal is queued by the emission itself). Main thread
// only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vector.h"

namespace scenario {

// The particle kinds by class name, in the order they are updated and dumped.
const std::vector<std::string>& ScenarioEffectKinds();

// A destruction explosion of size 50 (a drum's) at `position`, from the next update on.
void StartScenarioExplosion(const plat::Vec3& position);
// One emission of `kind` at `position` in the next update, with the arguments its owners in the game would typically pass (up or
// along +z as the direction, a vehicle speed of 1, a fresh damage smoke of quad size 2...). False for a kind
// that is not one of ScenarioEffectKinds.
bool EmitScenarioEffect(const std::string& kind, const plat::Vec3& position);

void UpdateScenarioEffects();
void DrawScenarioExplosionSplinters();
// Lets every effect go (before the resource cache that their textures come from is emptied).
void ReleaseScenarioEffects();

struct ScenarioEffectCounts {
    int liveExplosions = 0;  // explosions whose fireball still plays or whose splinters still fly
    int splinters = 0;
    std::vector<std::pair<std::string, int>> particles;  // live particles by kind, every kind listed
};
ScenarioEffectCounts CountScenarioEffects();

}  // namespace scenario
