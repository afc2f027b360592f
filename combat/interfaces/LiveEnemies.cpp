/*
 * Holds a borrowed pointer to the list, not a copy, so readers see later additions and removals at
 * once.
 */
#include "combat/interfaces/LiveEnemies.h"

namespace {

const LiveEnemyList* installed = nullptr;

}  // namespace

const LiveEnemyList& GetLiveEnemies() {
    static const LiveEnemyList none;
    return installed ? *installed : none;
}

void SetLiveEnemies(const LiveEnemyList* list) { installed = list; }
