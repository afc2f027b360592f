// CameraWorld: what the camera's views see of the world they look into: the map's collision mesh, which keeps
// the third-person eye above the ground and stops the aim ray, the things the aim ray may stop at after a
// pre-test against their bounding spheres, the collidable map objects and the enemies in the fight, and the
// player's jeep, on which the title view hangs itself whatever the camera follows. All of them belong to the
// layers above, which the camera may not include; the map layer implements this interface and installs it.
// Until it does there is no world: the eye is never raised, the aim ray meets nothing and there is no player.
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
    // The player's jeep as the player manager holds it now; null while there is none. Asked afresh every frame,
    // so that no view keeps a player that a world release deleted.
    virtual CameraTarget* GetPlayer() const { return nullptr; }

protected:
    ~CameraWorld() = default;
};

// The installed world, or null.
const CameraWorld* GetCameraWorld();
// Installs the world (null removes it); it must outlive its installation.
void SetCameraWorld(const CameraWorld* world);
