// Small stand-ins for the combat tests: a character that counts what the shared rules call on it, a map object
// that is only a place and a push radius, and a map made of a ground mesh and such objects, installed as the
// current map for the length of a test.
#pragma once

#include "combat/interfaces/CurrentMap.h"
#include "combat/vehicles/CharaBase.h"

#include <memory>
#include <string>
#include <vector>

namespace combat_testing {

class TestChara : public CharaBase {
public:
    explicit TestChara(const plat::Vec3& position = {}, float collisionRadius = 0.0f) {
        matrices_.resize(1);
        position_ = position;
        collisionRadius_ = collisionRadius;
    }

    plat::Matrix* GetMatrix(const std::string& part) override { return MatrixByName({{"body", 0}}, part); }
    Mesh* GetMesh(const std::string& part) override { return MeshByName({{"body", 0}}, part); }
    Mesh* GetCollisionMesh() override { return nullptr; }
    void Update() override {}
    void Draw() override {}
    void DrawBroken() override {}
    bool IsMoving() override { return false; }
    void OnHitObstacle() override { ++obstacleHits; }
    void SetActionExplotion() override { ++explosionStates; }

    int obstacleHits = 0;
    int explosionStates = 0;
};

class TestObject : public Object {
public:
    TestObject(const plat::Vec3& position, float pushRadius) {
        matrices_.push_back(plat::MatrixTranslation(position));
        collisionRadius_ = pushRadius;
    }
    plat::Matrix* GetMatrix(const std::string& part) override { return MatrixByName({}, part); }
    Mesh* GetMesh(const std::string& part) override { return MeshByName({}, part); }
    Mesh* GetCollisionMesh() override { return nullptr; }
};

// A map object that is a collision mesh placed by a world matrix, with a hit radius.
class MeshObject : public Object {
public:
    MeshObject(const plat::Matrix& world, float hitRadius, Mesh* collision) : collision_(collision) {
        matrices_.push_back(world);
        sphereRadius_ = hitRadius;
    }
    plat::Matrix* GetMatrix(const std::string& part) override { return MatrixByName({}, part); }
    Mesh* GetMesh(const std::string& part) override { return MeshByName({}, part); }
    Mesh* GetCollisionMesh() override { return collision_; }

private:
    Mesh* collision_;
};

class TestMap : public CurrentMap {
public:
    TestMap() {
        SetCurrentMapSource([this] { return this; });
    }
    ~TestMap() { SetCurrentMapSource({}); }

    Mesh* GetGroundMesh() const override { return ground; }
    const plat::Matrix& GetGroundMatrix() const override { return groundMatrix_; }
    std::size_t GetObjectCount() const override { return objects.size(); }
    Object& GetObject(std::size_t index) const override { return *objects[index]; }
    std::uint8_t GetObjectFlags(std::size_t) const override { return MapObjectFlag::kActive | MapObjectFlag::kBroken; }
    Mesh* GetObjectDrawMesh(std::size_t) const override { return nullptr; }
    void OnObjectHit(std::size_t, const std::string&, float, const plat::Vec3&, const plat::Vec3&, int) override {}
    BulletLandingSmoke* GetBulletLandingSmoke() const override { return nullptr; }
    TankBulletLandingSmoke* GetTankBulletLandingSmoke() const override { return nullptr; }

    Mesh* ground = nullptr;
    std::vector<std::unique_ptr<TestObject>> objects;

private:
    plat::Matrix groundMatrix_;
};

}  // namespace combat_testing
