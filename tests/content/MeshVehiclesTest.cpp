// The vehicles and the watch tower as their data assemble them: collision meshes inside the radii the game tests
// with, parts that stay on the vehicle's footprint, muzzles and shots clear of the shooter's own collision mesh,
// and tower pieces that coincide with the whole tower at offset 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MeshContent.h"

namespace {

using mesh_test::LoadMesh;
using mesh_test::ReadVehicleData;
using mesh_test::VehicleData;

constexpr float kDegrees = 0.017453f;

plat::Matrix At(const plat::Vec3& offset) { return plat::MatrixTranslation(offset); }

struct Part {
    std::string word;
    plat::Matrix frame;
};

// The parts of each vehicle at rest (no aim, no spin), framed as the vehicle classes frame them.
std::vector<Part> RestPose(const std::string& vehicle, const VehicleData& d) {
    if (vehicle == "Jeep") {
        std::vector<Part> parts = {{"body", plat::MatrixIdentity()},
                                   {"turretxy", At(d.offsets.at("turretxy"))},
                                   {"turretz", At(d.offsets.at("turretz")) * At(d.offsets.at("turretxy"))}};
        for (const char* tire : {"tire0", "tire1", "tire2", "tire3"}) parts.push_back({"tire", At(d.offsets.at(tire))});
        return parts;
    }
    if (vehicle == "Tank") {
        return {{"body", plat::MatrixIdentity()},
                {"caterpillar", plat::MatrixIdentity()},
                {"barrett", At(d.offsets.at("barrett"))},
                {"turret", At(d.offsets.at("turret")) * At(d.offsets.at("barrett"))}};
    }
    std::vector<Part> parts = {{"body", plat::MatrixIdentity()}};
    for (const char* pro : {"pro01", "pro02", "pro03", "pro04"}) parts.push_back({"pro", At(d.offsets.at(pro))});
    return parts;
}

VehicleData Data(const std::string& vehicle) { return ReadVehicleData("data/txt/vehicledata/" + vehicle + "Data.txt"); }

TEST(VehicleMeshes, CollisionMeshLiesWithinTheSphereRadius) {
    for (const char* vehicle : {"Jeep", "Tank", "Plane"}) {
        const VehicleData d = Data(vehicle);
        const mesh_test::LoadedMesh coll = LoadMesh(d.meshes.at("coll"));
        ASSERT_TRUE(coll.ok) << coll.error;
        EXPECT_LE(mesh_test::FarthestFrom(coll.data, {0, 0, 0}), d.sphereradius) << vehicle;
    }
}

// Assembled by the data file's offsets, every drawn part stays over the vehicle's collision footprint (in x and
// z): the parts meet where they should and nothing floats off. The tank's barrel overhangs by design.
TEST(VehicleMeshes, AssembledPartsStayOnTheFootprint) {
    for (const char* vehicle : {"Jeep", "Tank", "Plane"}) {
        const VehicleData d = Data(vehicle);
        const plat::BoundingBox coll = mesh_test::Bounds(LoadMesh(d.meshes.at("coll")).data);
        for (const Part& part : RestPose(vehicle, d)) {
            if (std::string(vehicle) == "Tank" && part.word == "turret") continue;
            const mesh_test::LoadedMesh mesh = LoadMesh(d.meshes.at(part.word), part.frame);
            ASSERT_TRUE(mesh.ok) << vehicle << " " << part.word << ": " << mesh.error;
            const plat::BoundingBox b = mesh_test::Bounds(mesh.data);
            constexpr float kSlack = 0.3f;
            EXPECT_GE(b.min.x, coll.min.x - kSlack) << vehicle << " " << part.word;
            EXPECT_LE(b.max.x, coll.max.x + kSlack) << vehicle << " " << part.word;
            EXPECT_GE(b.min.z, coll.min.z - kSlack) << vehicle << " " << part.word;
            EXPECT_LE(b.max.z, coll.max.z + kSlack) << vehicle << " " << part.word;
        }
    }
}

// The ground sits where the game's ground following puts it: tyres of radius 0.7 at the jeep's tyre offsets,
// the tank's tracks and the plane's gear on the plane 2.6 below the body origin.
TEST(VehicleMeshes, WheelsTracksAndGearReachTheGround) {
    const mesh_test::LoadedMesh tire = LoadMesh(Data("Jeep").meshes.at("tire"));
    ASSERT_TRUE(tire.ok);
    const plat::BoundingBox t = mesh_test::Bounds(tire.data);
    EXPECT_NEAR(t.max.y, 0.7f, 0.01f);
    EXPECT_NEAR(t.min.y, -0.7f, 0.01f);
    EXPECT_NEAR(t.max.z, 0.7f, 0.01f);
    EXPECT_NEAR(t.min.x, -t.max.x, 0.001f) << "one tyre mesh serves both sides";
    EXPECT_NEAR(t.max.x - t.min.x, 0.4f, 0.01f);

    const VehicleData tank = Data("Tank");
    EXPECT_NEAR(mesh_test::Bounds(LoadMesh(tank.meshes.at("caterpillar")).data).min.y, -(tank.height + 1), 0.01f);
    const VehicleData plane = Data("Plane");
    EXPECT_NEAR(mesh_test::Bounds(LoadMesh(plane.meshes.at("body")).data).min.y, -plane.height, 0.01f);
}

// The jeep's gun fires from (0, 0, 2) in the gun frame; enemy bullets test every enemy, the shooter included,
// with two-sided rays, so neither the muzzle nor the first 15 units of a shot may cross the jeep's own coll.
TEST(VehicleMeshes, JeepShotsClearItsOwnCollision) {
    const VehicleData d = Data("Jeep");
    const plat::MeshData coll = LoadMesh(d.meshes.at("coll")).data;
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        for (float pitch = -20; pitch <= 30; pitch += 5) {
            // Pitch up is positive; the turret frame turns about its ring pivot.
            const plat::Matrix turret = plat::MatrixRotationX(-pitch * kDegrees) *
                plat::MatrixRotationY(yaw * kDegrees) * At(d.offsets.at("turretxy"));
            const plat::Matrix gun = At(d.offsets.at("turretz")) * turret;
            const plat::Vec3 muzzle = plat::TransformCoord({0, 0, 2}, gun);
            const plat::Vec3 direction = plat::Normalize(plat::TransformNormal({0, 0, 1}, gun));
            const float hit = mesh_test::RayDistance(coll, muzzle, direction);
            EXPECT_TRUE(hit < 0 || hit > 15) << "yaw " << yaw << " pitch " << pitch << ": hit at " << hit;
        }
    }
}

TEST(VehicleMeshes, TankShellsClearItsOwnCollision) {
    const VehicleData d = Data("Tank");
    const plat::MeshData coll = LoadMesh(d.meshes.at("coll")).data;
    for (float yaw = 0; yaw < 360; yaw += 30) {
        for (float pitch = 0; pitch >= -45; pitch -= 15) {
            const plat::Matrix turret = plat::MatrixRotationY(yaw * kDegrees) * At(d.offsets.at("barrett"));
            const plat::Matrix barrel = plat::MatrixRotationX(pitch * kDegrees) * At(d.offsets.at("turret")) * turret;
            const plat::Vec3 muzzle = plat::TransformCoord({0, 0, 8}, barrel);
            const plat::Vec3 direction = plat::Normalize(plat::TransformNormal({0, 0, 1}, barrel));
            const float hit = mesh_test::RayDistance(coll, muzzle, direction);
            EXPECT_TRUE(hit < 0 || hit > 15) << "yaw " << yaw << " pitch " << pitch;
        }
    }
}

// At offset 0 and angle 0 the 46 falling pieces are exactly the standing tower.
TEST(WatchTowerMeshes, PiecesAssembleIntoTheWholeTower) {
    const std::string folder = "data/map/object/watchtower/";
    const mesh_test::LoadedMesh all = LoadMesh(folder + "all.x");
    ASSERT_TRUE(all.ok) << all.error;
    std::vector<plat::MeshVertex> pieces;
    size_t faces = 0;
    for (int n = 1; n <= 46; ++n) {
        const mesh_test::LoadedMesh piece = LoadMesh(folder + "Parts" + std::to_string(n) + ".x");
        ASSERT_TRUE(piece.ok) << n << ": " << piece.error;
        EXPECT_GT(piece.data.FaceCount(), 0u) << n;
        pieces.insert(pieces.end(), piece.data.vertices.begin(), piece.data.vertices.end());
        faces += piece.data.FaceCount();
    }
    EXPECT_EQ(faces, all.data.FaceCount());
    ASSERT_EQ(pieces.size(), all.data.vertices.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(pieces[i].position == all.data.vertices[i].position) << "vertex " << i;
    }
    // Pieces fall top first: the first piece is the highest and the last the lowest.
    const float first = mesh_test::Bounds(LoadMesh(folder + "Parts1.x").data).min.y;
    const float last = mesh_test::Bounds(LoadMesh(folder + "Parts46.x").data).max.y;
    EXPECT_GT(first, 11.0f);
    EXPECT_LT(last, 1.0f);
}

// The tower fires from (0, 5, 0) and its bullets test its own meshes first: toward a player 20 units away or
// more, in any direction, the shot never crosses the collision mesh (closer in, exactly behind a leg, the leg
// stub takes the shot, as cover should).
TEST(WatchTowerMeshes, ShotsFromTheGunNestClearTheCollisionMesh) {
    const plat::MeshData coll = LoadMesh("data/map/object/watchtower_coll.x").data;
    ASSERT_FALSE(coll.vertices.empty());
    const plat::Vec3 gun{0, 5, 0};
    for (float heading = 0; heading < 360; heading += 5) {
        for (float distance : {20.0f, 40.0f, 200.0f}) {
            const plat::Vec3 target{distance * std::sin(heading * kDegrees), 1,
                                    distance * std::cos(heading * kDegrees)};
            const plat::Vec3 to = target - gun;
            const float hit = mesh_test::RayDistance(coll, gun, plat::Normalize(to));
            EXPECT_TRUE(hit < 0 || hit > plat::Length(to)) << "heading " << heading << " distance " << distance;
        }
    }
}

}  // namespace
