// Object: the base of every placed 3D thing of the game, the vehicles (through CharaBase) and the map objects
// (through map/'s MapObjectBase). It holds the thing's part matrices and part meshes, its push radius and its
// hit radius, and declares how other code asks for a part by name. Each concrete class answers GetMatrix and
// GetMesh through two static part tables from part name to index (PartTable); a name that is not in its table
// answers element 0 (the body of a vehicle, the centre of a map object).
//
// An Object is what the camera follows (CameraTarget). Part meshes belong to ResourceManager and are never freed
// here. Made on a world's loading thread, used on the main thread afterwards; no lock.
#pragma once

#include "engine/camera/CameraTarget.h"
#include "engine/graphics/Mesh.h"
#include "platform/math/Matrix.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Part name -> index into the part matrices or the part meshes of a class.
using PartTable = std::map<std::string, std::size_t>;

class Object : public CameraTarget {
public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Empties both lists.
    virtual void Release();
    // The part matrix named `part` (element 0 for a name the class does not know).
    plat::Matrix* GetMatrix(const std::string& part) override = 0;
    // The part mesh named `part` (element 0 for a name the class does not know); null when that slot is empty.
    virtual Mesh* GetMesh(const std::string& part) = 0;
    Mesh* GetCollisionMesh() override = 0;

    // Part matrix 0: the world matrix of the thing (the "body" of a vehicle, the "center" of a map object).
    // Every concrete class makes its part matrices in its constructor, so there is always one.
    const plat::Matrix& GetWorldMatrix() const override;
    plat::Matrix& GetWorldMatrix();

    // Other characters are pushed out of this one within this distance ("collradius" of a vehicle, the push
    // radius of a map object's row); 0 at construction.
    float GetCollisionRadius() const { return collisionRadius_; }
    void SetCollisionRadius(float radius) { collisionRadius_ = radius; }
    // Bounding-sphere radius of the bullets' pre-test ("sphereradius", a map object's hit radius); 0 at
    // construction.
    float GetSphereRadius() const override { return sphereRadius_; }
    void SetSphereRadius(float radius) { sphereRadius_ = radius; }

    std::size_t GetPartMatrixCount() const { return matrices_.size(); }
    std::size_t GetPartMeshCount() const { return meshes_.size(); }

protected:
    // The element of the list named by `part` in `table`; element 0 when the name is not there. Null only when
    // the list has no such element.
    plat::Matrix* MatrixByName(const PartTable& table, const std::string& part);
    Mesh* MeshByName(const PartTable& table, const std::string& part);

    std::vector<plat::Matrix> matrices_;  // element 0 the world matrix; the rest part frames in world space
    std::vector<Mesh*> meshes_;           // part meshes by index; not owned
    float collisionRadius_ = 0.0f;
    float sphereRadius_ = 0.0f;
};
