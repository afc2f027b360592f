// MapCameraWorld: what the camera's following views see of the world, answered from the map being held and the
// enemies in the fight: the map's collision mesh, then its collidable objects and every live enemy as the aim
// ray's candidates. It keeps nothing: every question asks MapHolder and the live-enemy list at that moment.
// MapHolder installs it for the camera while the holder exists. Main thread only.
#pragma once

#include "engine/camera/CameraWorld.h"

class MapCameraWorld final : public CameraWorld {
public:
    static const MapCameraWorld& GetInstance();

    Mesh* GetCollisionMesh() const override;
    void ForEachObstacle(const std::function<void(CameraTarget&)>& visit) const override;

private:
    MapCameraWorld() = default;
};
