// CameraWorld: what the following views see of the world they look into: the map's collision mesh, which keeps
// the third-person eye above the ground and stops the aim ray, and the things the aim ray may stop at after a
// pre-test against their bounding spheres, the collidable map objects and the enemies in the fight. All of them
// belong to the layers above, which the camera may not include; the map layer implements this interface and
// installs it. Until it does there is no world: the eye is never raised and the aim ray meets nothing.
//
// Readers use what it answers within one behaviour update. Main thread only.
#pragma once

#include <functional>

#include "engine/camera/CameraTarget.h"
#include "engine/graphics/Mesh.h"

class CameraWorld {
public:
    // The current map's collision mesh in world coordinates; null without a map or without that mesh.
    virtual Mesh* GetCollisionMesh() const = 0;
    // Hands the aim ray's candidates to `visit`: the map objects flagged collidable, in map order, then every
    // enemy of the live list, in list order. Each answers its world matrix, its bounding-sphere radius and its
    // collision mesh.
    virtual void ForEachObstacle(const std::function<void(CameraTarget&)>& visit) const = 0;

protected:
    ~CameraWorld() = default;
};

// The installed world, or null.
const CameraWorld* GetCameraWorld();
// Installs the world (null removes it); it must outlive its installation.
void SetCameraWorld(const CameraWorld* world);
