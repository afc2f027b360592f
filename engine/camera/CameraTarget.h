// CameraTarget: what the camera behaviours read of the object they follow. The followed thing is a vehicle or
// a map object of the layers above (combat's Object implements this), which the camera may not include, so the
// camera names only these four questions. The following views hang themselves on the part "turret_xy", the
// title, boss, gate and orbit views on the world matrix; the aim ray tests an object's collision mesh after a
// pre-test against its bounding sphere.
//
// The camera never owns its target: the world that made the object clears the camera's target when it releases
// it (CameraManager::ClearTarget). Main thread only, except during a world load (see CameraManager.h).
#pragma once

#include <string>

#include "engine/graphics/Mesh.h"
#include "platform/math/Matrix.h"

class CameraTarget {
public:
    // The part matrix named `part`; a name the object does not know answers its part matrix 0.
    virtual plat::Matrix* GetMatrix(const std::string& part) = 0;
    // Part matrix 0: the object's world matrix.
    virtual const plat::Matrix& GetWorldMatrix() const = 0;
    // The mesh the aim ray is tested against, in the object's own space; null when it has none.
    virtual Mesh* GetCollisionMesh() = 0;
    // The radius of the bounding sphere about the world matrix's translation that the aim ray is pre-tested
    // against.
    virtual float GetSphereRadius() const = 0;

protected:
    ~CameraTarget() = default;
};
