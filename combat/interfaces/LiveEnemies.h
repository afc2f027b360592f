// The enemies in the fight, in the enemy list's order (the order in which they joined): what the characters'
// push-out, the bullets' enemy test and the camera's occlusion test walk. The enemy list owns the list and
// installs it here; until it does there are no enemies, and GetLiveEnemies() is an empty list. The pointers are
// owned by the enemy list; readers use them within the call. Main thread only.
#pragma once

#include <list>

class CharaBase;

using LiveEnemyList = std::list<CharaBase*>;

// The installed live list, or an empty one.
const LiveEnemyList& GetLiveEnemies();

// Installs the enemy list's live list (null removes it); the list must outlive its installation.
void SetLiveEnemies(const LiveEnemyList* list);
