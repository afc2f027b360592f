#include "map/MapCameraWorld.h"

#include "combat/interfaces/LiveEnemies.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/CharaBase.h"
#include "map/MapBase.h"
#include "map/MapHolder.h"
#include "map/MapObjectBase.h"

// Each answer is looked up afresh at the call, so a map swapped or released between two calls
// leaves no stale pointer here. Without a map the collision mesh is null and the obstacle walk
// visits enemies alone.
const MapCameraWorld& MapCameraWorld::GetInstance() {
    static const MapCameraWorld instance;
    return instance;
}

Mesh* MapCameraWorld::GetCollisionMesh() const {
    const MapBase* map = MapHolder::GetInstance().GetMap();
    return map ? map->GetCollisionMesh() : nullptr;
}

void MapCameraWorld::ForEachObstacle(const std::function<void(CameraTarget&)>& visit) const {
    if (const MapBase* map = MapHolder::GetInstance().GetMap()) {
        for (const std::shared_ptr<MapObjectBase>& object : map->GetObjects()) {
            // Tested on every walk, so an object that loses the flag stops being a candidate at
            // once.
            if (object->flags & MapObjectFlag::kCollidable) visit(*object);
        }
    }
    for (CharaBase* enemy : GetLiveEnemies()) visit(*enemy);
}

CameraTarget* MapCameraWorld::GetPlayer() const { return PlayerManager::GetInstance().GetPlayer(); }
