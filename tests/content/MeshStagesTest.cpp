// The stages as their tables lay them out over the generated ground: ground under the whole area and beyond,
// every row on the ground inside the play area, low boundary bands, the objects' collision meshes inside their
// hit radii, and what the stage scripts need (the flat boss lane, the stage-3 trigger, start and runway).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MeshContent.h"

namespace {

using mesh_test::Entries;
using mesh_test::Fields;

struct Stage {
    std::string name;
    std::string ground_path;
    float area = 0;
    int posts_per_side = 0;
    std::vector<std::vector<std::string>> objects, enemies;
    std::vector<std::string> player;
};

std::vector<std::vector<std::string>> Rows(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& entry : Entries(path)) {
        std::vector<std::string> fields = Fields(entry, ",");
        if (!fields.empty() && fields[0] != "//") rows.push_back(fields);
    }
    return rows;
}

Stage LoadStage(const std::string& name) {
    Stage s;
    s.name = name;
    for (const std::string& entry : Entries("data/txt/mapdata/" + name + "data.txt")) {
        const std::vector<std::string> f = Fields(entry, ":");
        if (f[0] == "ground") s.ground_path = f[1];
        if (f[0] == "object") s.objects = Rows(f[1]);
        if (f[0] != "boundary") continue;
        for (size_t i = 1; i < f.size(); ++i) {
            const std::vector<std::string> kv = Fields(f[i], "=");
            if (kv[0] == "dis") s.area = std::strtof(kv[1].c_str(), nullptr);
            if (kv[0] == "max") s.posts_per_side = std::atoi(kv[1].c_str());
        }
    }
    s.enemies = Rows("data/txt/enemydata/" + name + ".csv");
    s.player = Rows("data/txt/playerdata/" + name + ".csv").back();
    return s;
}

// One stage and its ground, loaded once for all the checks.
class StageTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        stage_ = LoadStage(GetParam());
        const mesh_test::LoadedMesh mesh = mesh_test::LoadMesh(stage_.ground_path);
        ASSERT_TRUE(mesh.ok) << mesh.error;
        ground_mesh_ = mesh.data;
        ground_ = std::make_unique<mesh_test::Ground>(mesh.data);
    }

    float HeightAt(float x, float z) const {
        float h = 0;
        EXPECT_TRUE(ground_->HeightAt(x, z, h)) << "no ground at " << x << ", " << z;
        return h;
    }

    Stage stage_;
    plat::MeshData ground_mesh_;
    std::unique_ptr<mesh_test::Ground> ground_;
};

// Vehicles rocket upward where the ground is missing; drop rays start 500 above y 0.
TEST_P(StageTest, GroundCoversTheAreaAndBeyondBelowTheDropHeight) {
    for (const plat::MeshVertex& v : ground_mesh_.vertices) {
        ASSERT_GE(v.position.y, -50.0f);
        ASSERT_LE(v.position.y, 200.0f);
    }
    const float reach = stage_.area + 300;
    const float step = reach / 60;
    for (float x = -reach; x <= reach; x += step) {
        for (float z = -reach; z <= reach; z += step) {
            float h = 0;
            ASSERT_TRUE(ground_->HeightAt(x, z, h)) << x << ", " << z;
        }
    }
}

// The boundary walls are bands straight from post to post at the ground height under each post.
TEST_P(StageTest, BoundaryPostsStandOnGentleGround) {
    const float d = stage_.area, length = 2 * d / static_cast<float>(stage_.posts_per_side);
    std::vector<float> heights;
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < stage_.posts_per_side; ++k) {
            const float along = static_cast<float>(k) * length + length / 2 - d;
            const float back = static_cast<float>(stage_.posts_per_side - k - 1) * length + length / 2 - d;
            const float x[4] = {along, d, back, -d}, z[4] = {d, back, -d, along};
            heights.push_back(HeightAt(x[side], z[side]));
        }
    }
    for (size_t i = 0; i < heights.size(); ++i) {
        EXPECT_LE(std::fabs(heights[i] - heights[(i + 1) % heights.size()]), 10.0f) << "post " << i;
    }
}

TEST_P(StageTest, RowsStandOnTheGroundInsideThePlayArea) {
    auto inside = [&](const std::string& x, const std::string& z, const std::string& what) {
        const float fx = std::strtof(x.c_str(), nullptr), fz = std::strtof(z.c_str(), nullptr);
        EXPECT_LE(std::fabs(fx), stage_.area) << what;
        EXPECT_LE(std::fabs(fz), stage_.area) << what;
        float h = 0;
        EXPECT_TRUE(ground_->HeightAt(fx, fz, h)) << what;
    };
    for (const auto& row : stage_.objects) inside(row[2], row[3], row[0] + " " + row[2] + "," + row[3]);
    for (const auto& row : stage_.enemies) inside(row[1], row[2], row[0] + " " + row[1] + "," + row[2]);
    inside(stage_.player[0], stage_.player[1], "player start");
}

// Bullets, the camera and the jeep pre-test objects with the row's hit radius: the collision mesh must lie
// inside it or parts of the object cannot be hit.
TEST_P(StageTest, ObjectCollisionMeshesLieInsideTheirHitRadius) {
    std::map<std::string, std::string> coll_paths;
    for (const std::string& e : Entries("data/txt/mapdata/objectcollmeshpath.txt")) {
        const std::vector<std::string> f = Fields(e, ":");
        coll_paths[f[0]] = f[1];
    }
    for (const auto& row : stage_.objects) {
        const mesh_test::LoadedMesh coll = mesh_test::LoadMesh(coll_paths.at(row[1]));
        ASSERT_TRUE(coll.ok) << row[1] << ": " << coll.error;
        EXPECT_LE(mesh_test::FarthestFrom(coll.data, {0, 0, 0}), std::strtof(row[7].c_str(), nullptr)) << row[1];
    }
}

// Play areas stay drivable: no face steeper than 25 degrees, except the rocky ridges that wall in stage 2.
TEST_P(StageTest, PlayAreaSlopesStayUnder25Degrees) {
    const float min_up = std::cos(25 * 0.017453f);
    float steepest = 1;
    for (size_t f = 0; f < ground_mesh_.FaceCount(); ++f) {
        const plat::Vec3 p0 = ground_mesh_.vertices[ground_mesh_.indices[f * 3]].position;
        const plat::Vec3 p1 = ground_mesh_.vertices[ground_mesh_.indices[f * 3 + 1]].position;
        const plat::Vec3 p2 = ground_mesh_.vertices[ground_mesh_.indices[f * 3 + 2]].position;
        if (std::fabs(p0.x) > stage_.area || std::fabs(p0.z) > stage_.area) continue;
        if (stage_.name == "stage02" && std::fabs(p0.x) > 520 && std::fabs(p0.x) < 1080) continue;
        steepest = std::fmin(steepest, plat::Normalize(plat::Cross(p1 - p0, p2 - p0)).y);
    }
    EXPECT_GE(steepest, min_up) << "steepest face " << std::acos(steepest) / 0.017453f << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Stages, StageTest, testing::Values("stage01", "stage02", "stage03"));

float Spread(const mesh_test::Ground& ground, float x0, float z0, float x1, float z1, float step) {
    float lo = 1e9f, hi = -1e9f;
    const float length = std::hypot(x1 - x0, z1 - z0);
    for (float t = 0; t <= length; t += step) {
        float h = 0;
        EXPECT_TRUE(ground.HeightAt(x0 + (x1 - x0) * t / length, z0 + (z1 - z0) * t / length, h));
        lo = std::fmin(lo, h);
        hi = std::fmax(hi, h);
    }
    return hi - lo;
}

// The boss rolls down a flat, clear lane: the cut-scene eye passes 0.6 above the ground beside it.
TEST(StageScripts, TheBossLaneOfStage2IsFlat) {
    const Stage s = LoadStage("stage02");
    const mesh_test::Ground ground(mesh_test::LoadMesh(s.ground_path).data);
    for (float x : {-25.0f, 0.0f, 25.0f}) EXPECT_LT(Spread(ground, x, 300, x, 720, 5), 0.3f) << x;
}

// Stage 3: the trigger point wakes the towers, the player starts on the plateau, and the parked plane has at
// least 1100 units of flat runway ahead of it and no drum within 40.
TEST(StageScripts, Stage3TriggerStartAndRunwayAreFlatGroundInTheArea) {
    const Stage s = LoadStage("stage03");
    const mesh_test::Ground ground(mesh_test::LoadMesh(s.ground_path).data);
    EXPECT_GE(s.area, 5775.0f) << "the trigger point lies inside the area";
    EXPECT_LT(Spread(ground, -5775, -1160, -5725, -1160, 5), 0.3f);
    const float px = std::strtof(s.player[0].c_str(), nullptr), pz = std::strtof(s.player[1].c_str(), nullptr);
    EXPECT_LT(Spread(ground, px - 20, pz, px + 20, pz, 5), 0.3f);
    bool found = false;
    for (const auto& row : s.enemies) {
        if (row[0] != "plane") continue;
        found = true;
        const float x = std::strtof(row[1].c_str(), nullptr), z = std::strtof(row[2].c_str(), nullptr);
        const float heading = std::strtof(row[3].c_str(), nullptr) * 0.017453f;
        const float dx = std::sin(heading), dz = std::cos(heading);
        for (float side : {-8.0f, 0.0f, 8.0f}) {
            EXPECT_LT(
                Spread(ground, x + dz * side, z - dx * side, x + dx * 1100 + dz * side, z + dz * 1100 - dx * side, 5),
                0.3f);
        }
        for (const auto& object : s.objects) {
            if (object[0] != "drum") continue;
            const float d =
                std::hypot(std::strtof(object[2].c_str(), nullptr) - x, std::strtof(object[3].c_str(), nullptr) - z);
            EXPECT_GE(d, 40.0f) << "a drum blast would wreck the parked plane";
        }
    }
    EXPECT_TRUE(found);
}

// The camera flies to the first gate in the list and the wings slide along world x: the left wing comes first
// and no gate is turned.
TEST(StageScripts, Stage3GatesAreListedLeftFirstUnrotated) {
    const Stage s = LoadStage("stage03");
    std::vector<std::vector<std::string>> gates;
    for (const auto& row : s.objects) {
        if (row[8] == "gate") gates.push_back(row);
    }
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[0][0], "leftgate");
    EXPECT_EQ(gates[1][0], "rightgate");
    for (const auto& g : gates) EXPECT_EQ(std::strtof(g[4].c_str(), nullptr), 0.0f);
}

}  // namespace
