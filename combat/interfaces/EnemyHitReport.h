// EnemyHitReport: how a bullet that has damaged an enemy tells the enemy list, which decides what the hit does
// to the enemy (attack while it keeps more than 50 hit points, smoke from 50 down to 1, the destruction at 0).
// The enemy list installs its receiver here; until it does, a report reaches no one and the damage stands alone.
// Main thread only.
#pragma once

#include <functional>

class CharaBase;

// Passes the struck enemy to the installed receiver, if any.
void ReportEnemyHit(CharaBase& enemy);

// Installs the enemy list's receiver (an empty function removes it).
void SetEnemyHitReceiver(std::function<void(CharaBase&)> receiver);
