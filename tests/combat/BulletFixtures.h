// Stand-ins for the bullet tests: a scratch data folder made the working directory (the bullets, casings and
// effects load fixed paths under data/), with a flat ground, a unit cube and the particle and tracer textures;
// a map of such cubes whose flags, meshes and hits the tests set and read; and a character struck through a
// cube as its collision mesh. The game's graphics run, so that meshes load and the streaks queue their quads.
#pragma once

#include "combat/interfaces/CurrentMap.h"
#include "combat/interfaces/LiveEnemies.h"
#include "combat/player/Player.h"
#include "combat/player/PlayerManager.h"
#include "combat/vehicles/Object.h"
#include "engine/effects/BulletLandingSmoke.h"
#include "engine/effects/TankBulletLandingSmoke.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/resource/ResourceManager.h"
#include "platform/os/Random.h"
#include "tests/combat/CombatFixtures.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/platform/mesh/XFileFixtures.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace bullet_testing {

using combat_testing::MeshObject;

// A character whose collision mesh is the given one, placed by a world matrix (a translation by default).
class Target : public combat_testing::TestChara {
public:
    Target(const plat::Vec3& position, Mesh* collision, const std::string& name = "enemy")
        : TestChara(position), collision_(collision) {
        matrices_[0] = plat::MatrixTranslation(position);
        sphereRadius_ = 2.0f;
        name_ = name;
        hitPoints_ = 100;
    }
    Mesh* GetCollisionMesh() override { return collision_; }
    void SetWorldMatrix(const plat::Matrix& world) { matrices_[0] = world; }

private:
    Mesh* collision_;
};

// What OnObjectHit was told.
struct ObjectHit {
    std::size_t index = 0;
    std::string tag;
    float power = 0.0f;
    plat::Vec3 point;
    plat::Vec3 direction;
    int face = 0;
};

class BulletMap : public CurrentMap {
public:
    BulletMap() {
        SetCurrentMapSource([this] { return this; });
    }
    ~BulletMap() { SetCurrentMapSource({}); }

    // An intact object whose collision and draw meshes are both `mesh`.
    void AddObject(const plat::Matrix& world, Mesh* mesh, float hitRadius = 2.0f) {
        entries.push_back({std::make_unique<MeshObject>(world, hitRadius, mesh), MapObjectFlag::kActive, mesh});
    }

    Mesh* GetGroundMesh() const override { return ground; }
    const plat::Matrix& GetGroundMatrix() const override { return groundMatrix_; }
    std::size_t GetObjectCount() const override { return entries.size(); }
    Object& GetObject(std::size_t index) const override { return *entries[index].object; }
    std::uint8_t GetObjectFlags(std::size_t index) const override { return entries[index].flags; }
    Mesh* GetObjectDrawMesh(std::size_t index) const override { return entries[index].drawMesh; }
    void OnObjectHit(std::size_t index, const std::string& tag, float power, const plat::Vec3& point,
                     const plat::Vec3& direction, int face) override {
        hits.push_back({index, tag, power, point, direction, face});
    }
    BulletLandingSmoke* GetBulletLandingSmoke() const override { return landing.get(); }
    TankBulletLandingSmoke* GetTankBulletLandingSmoke() const override { return tankLanding.get(); }

    struct Entry {
        std::unique_ptr<MeshObject> object;
        std::uint8_t flags;
        Mesh* drawMesh;
    };
    Mesh* ground = nullptr;
    std::vector<Entry> entries;
    std::vector<ObjectHit> hits;
    std::shared_ptr<BulletLandingSmoke> landing = BulletLandingSmoke::Create();
    std::shared_ptr<TankBulletLandingSmoke> tankLanding = TankBulletLandingSmoke::Create();

private:
    plat::Matrix groundMatrix_;
};

class BulletFolderTest : public graphics_testing::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        folder_ = scratch::MakeFolder();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        std::filesystem::create_directories("data/map");
        std::filesystem::create_directories("data/bullet");
        std::filesystem::create_directories("data/effect");
        Write("data/map/ground.x", xfixture::TextFile(Ground()));
        Write("data/map/box.x", xfixture::TextFile(xfixture::Cube()));
        WriteWhitePng("data/bullet/jet2.png");
        WriteWhitePng("data/effect/Smoke02.png");
        box_ = ResourceManager::GetInstance().GetMesh("data/map/box.x");
        ground_ = ResourceManager::GetInstance().GetMesh("data/map/ground.x");
        ASSERT_NE(box_, nullptr);
        ASSERT_NE(ground_, nullptr);
        QuadBatch::GetInstance().Clear();
        plat::SeedRandom(1);
    }
    void TearDown() override {
        PlayerManager::GetInstance().Reset();
        SetLiveEnemies(nullptr);
        QuadBatch::GetInstance().Clear();
        ResourceManager::GetInstance().Clear();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
        GraphicsTest::TearDown();
    }

    // The player manager's player at `position`, struck through the unit cube (hit radius 2), its body frame
    // built.
    Player& PlayerAt(const plat::Vec3& position) {
        std::filesystem::create_directories("data/txt/vehicledata");
        Write("data/txt/vehicledata/JeepData.txt", "mesh:coll=data/map/box.x\nsphereradius:2\n");
        PlayerManager::GetInstance().CreatePlayer();
        Player& player = *PlayerManager::GetInstance().GetPlayer();
        player.SetPosition(position);
        player.UpdateBodyMatrix();
        return player;
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A 1 x 1 opaque white PNG, written out byte for byte (the image writer belongs to other test programs).
    static void WriteWhitePng(const std::string& path) {
        static const char kPng[] =
            "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f"
            "\x15\xc4\x89\x00\x00\x00\x0bIDAT\x78\x9c\x63\xf8\x0f\x04\x00\x09\xfb\x03\xfd\xfb\x5e\x6b\x2b\x00"
            "\x00\x00\x00IEND\xae\x42\x60\x82";
        Write(path, std::string(kPng, sizeof(kPng) - 1));
    }

    // Flat at y = 0 over x, z in [-2000, 2000].
    static xfixture::Model Ground() {
        xfixture::Model model;
        model.positions = {{-2000, 0, -2000}, {-2000, 0, 2000}, {2000, 0, 2000}, {2000, 0, -2000}};
        model.faces = {{0, 1, 2}, {0, 2, 3}};
        model.normals.assign(4, plat::Vec3{0, 1, 0});
        model.faceMaterials = {0, 0};
        model.materials = {xfixture::Material{}};
        return model;
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
    Mesh* box_ = nullptr;
    Mesh* ground_ = nullptr;
};

}  // namespace bullet_testing
