// MapCameraWorld: what the camera's views see of the world, answered from the map being held, the enemies in the
// fight and the player manager: the map's collision mesh, its collidable objects and every live enemy as the aim
// ray's candidates, and the player's jeep. It keeps nothing: every question asks MapHolder, the live-enemy list
// and PlayerManager at that moment. MapHolder installs it for the camera while the holder exists. Main thread
// only.
#pragma once

#include "engine/camera/CameraWorld.h"

class MapCameraWorld final : public CameraWorld {
public:
    static const MapCameraWorld& GetInstance();

    Mesh* GetCollisionMesh() const override;
    void ForEachObstacle(const std::function<void(CameraTarget&)>& visit) const override;
    CameraTarget* GetPlayer() const override;

private:
    MapCameraWorld() = default;
};
