// Stand-ins for the tank and plane tests: the bullet tests' scratch data folder (made the working directory, so
// that the vehicles read their own data files from it), grounds made of level rectangles, and a map holding one
// such ground.
#pragma once

#include "tests/combat/BulletFixtures.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vehicle_testing {

// A level rectangle of ground over x0..x1, z0..z1 at height y.
struct GroundPatch {
    float x0, z0, x1, z1, y;
};

class VehicleFolderTest : public bullet_testing::BulletFolderTest {
protected:
    void SetUp() override {
        BulletFolderTest::SetUp();
        std::filesystem::create_directories("data/txt/vehicledata");
    }

    // The rectangles as one ground mesh, cached under `name`; where none lies the ground has a hole.
    Mesh* LoadGround(const std::string& name, const std::vector<GroundPatch>& patches) {
        xfixture::Model model;
        for (const GroundPatch& p : patches) {
            const auto first = static_cast<std::uint32_t>(model.positions.size());
            model.positions.insert(model.positions.end(),
                                   {{p.x0, p.y, p.z0}, {p.x0, p.y, p.z1}, {p.x1, p.y, p.z1}, {p.x1, p.y, p.z0}});
            model.faces.push_back({first, first + 1, first + 2});
            model.faces.push_back({first, first + 2, first + 3});
            model.faceMaterials.insert(model.faceMaterials.end(), {0, 0});
        }
        model.materials = {xfixture::Material{}};
        const std::string path = "data/map/" + name + ".x";
        Write(path, xfixture::TextFile(model));
        return ResourceManager::GetInstance().GetMesh(path);
    }

    // A current map whose ground is the rectangles.
    bullet_testing::BulletMap& MapWithGround(const std::vector<GroundPatch>& patches) {
        map_.ground = LoadGround("ground" + std::to_string(grounds_++), patches);
        return map_;
    }

    bullet_testing::BulletMap map_;
    int grounds_ = 0;
};

}  // namespace vehicle_testing
