#include "platform/mesh/MeshRayTree.h"

#include "platform/mesh/GpuMesh.h"
#include "platform/mesh/TerrainGrid.h"
#include "platform/mesh/XFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using plat::MeshData;
using plat::MeshRayTree;
using plat::RayHit;
using plat::Vec3;

MeshData Triangles(const std::vector<std::array<Vec3, 3>>& faces) {
    MeshData mesh;
    for (const auto& face : faces) {
        for (const Vec3& p : face) {
            mesh.indices.push_back(static_cast<std::uint16_t>(mesh.vertices.size()));
            mesh.vertices.push_back({p, {0, 1, 0}, {0, 0}});
        }
        mesh.faceMaterials.push_back(0);
    }
    return mesh;
}

RayHit BruteForce(const MeshData& mesh, const Vec3& origin, const Vec3& direction) {
    return plat::IntersectFacesBruteForce(mesh.vertices, mesh.indices, origin, direction);
}

bool SameHit(const RayHit& a, const RayHit& b) {
    return a.hit == b.hit && (!a.hit || (a.face == b.face && a.distance == b.distance && a.u == b.u && a.v == b.v));
}

TEST(MeshRay, DownwardRayReportsFaceDistanceAndBarycentrics) {
    // Face 1 lies at height 2 above face 0; the ray from y = 10 meets face 1 first.
    const MeshData mesh = Triangles({{{{0, 0, 0}, {0, 0, 4}, {4, 0, 0}}}, {{{0, 2, 0}, {0, 2, 4}, {4, 2, 0}}}});
    const MeshRayTree tree(mesh.vertices, mesh.indices);
    const RayHit hit = tree.Intersect({1, 10, 2}, {0, -1, 0});
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.face, 1u);
    EXPECT_FLOAT_EQ(hit.distance, 8.0f);
    // Hit point (1, 2, 2) = v0 + u (v1 - v0) + v (v2 - v0) with v1 - v0 = (0, 0, 4), v2 - v0 = (4, 0, 0).
    EXPECT_FLOAT_EQ(hit.u, 0.5f);
    EXPECT_FLOAT_EQ(hit.v, 0.25f);
    EXPECT_TRUE(SameHit(hit, BruteForce(mesh, {1, 10, 2}, {0, -1, 0})));
}

TEST(MeshRay, EdgeCases) {
    const MeshData mesh = Triangles({{{{0, 0, 0}, {0, 0, 4}, {4, 0, 0}}},
                                     // Faces 1 and 2 are the same triangle at x = 10: a tie at every hit.
                                     {{{10, 0, 0}, {10, 4, 0}, {10, 0, 4}}},
                                     {{{10, 0, 0}, {10, 0, 4}, {10, 4, 0}}}});
    const MeshRayTree tree(mesh.vertices, mesh.indices);
    const struct {
        const char* name;
        Vec3 origin, direction;
        bool hit;
        std::uint32_t face;
        float distance;
    } cases[] = {
        {"from below: both sides count", {1, -5, 1}, {0, 1, 0}, true, 0, 5.0f},
        {"distance in units of an unnormalised direction", {1, 10, 1}, {0, -4, 0}, true, 0, 2.5f},
        {"face behind the origin", {1, 5, 1}, {0, 1, 0}, false, 0, 0},
        {"zero direction", {1, 0, 1}, {0, 0, 0}, false, 0, 0},
        {"origin on the face: t = 0", {1, 0, 1}, {0, -1, 0}, true, 0, 0.0f},
        {"beside the face", {5, 10, 5}, {0, -1, 0}, false, 0, 0},
        {"parallel to the face, in its plane", {1, 0, -1}, {0, 0, 1}, false, 0, 0},
        {"coincident faces: the lower index wins", {0, 1, 1}, {1, 0, 0}, true, 1, 10.0f},
        {"coincident faces from the other side", {20, 1, 1}, {-2, 0, 0}, true, 1, 5.0f},
    };
    for (const auto& c : cases) {
        const RayHit hit = tree.Intersect(c.origin, c.direction);
        EXPECT_EQ(hit.hit, c.hit) << c.name;
        if (c.hit && hit.hit) {
            EXPECT_EQ(hit.face, c.face) << c.name;
            EXPECT_FLOAT_EQ(hit.distance, c.distance) << c.name;
        }
        EXPECT_TRUE(SameHit(hit, BruteForce(mesh, c.origin, c.direction))) << c.name;
    }
}

TEST(MeshRay, EmptyTreeAndMissingMeshMiss) {
    EXPECT_FALSE(MeshRayTree().Intersect({0, 10, 0}, {0, -1, 0}).hit);
    EXPECT_FALSE(plat::IntersectMesh(nullptr, {0, 10, 0}, {0, -1, 0}).hit);
}

// The hierarchy must answer exactly as the loop over every face, including at the ties that rays through grid
// vertices and edges produce.
TEST(MeshRay, HierarchyEqualsBruteForceOverTerrain) {
    const MeshData mesh = terrain::Grid(96, 8.0f);
    const MeshRayTree tree(mesh.vertices, mesh.indices);
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> across(-420.0f, 420.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<std::size_t> anyVertex(0, mesh.vertices.size() - 1);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        Vec3 origin{across(random), 20.0f + 40.0f * unit(random), across(random)};
        Vec3 direction;
        switch (i % 4) {
            case 0: direction = {0, -1, 0}; break;  // ground probes
            case 1: direction = {unit(random), unit(random), unit(random)}; break;
            case 2: direction = {unit(random) * 50.0f, -30.0f, unit(random) * 50.0f}; break;  // long bullets
            default: {
                // Straight down onto a vertex, where up to six faces meet.
                const Vec3 target = mesh.vertices[anyVertex(random)].position;
                origin = {target.x, target.y + 30.0f, target.z};
                direction = {0, -1, 0};
                break;
            }
        }
        const RayHit expected = BruteForce(mesh, origin, direction);
        const RayHit actual = tree.Intersect(origin, direction);
        hits += expected.hit;
        ASSERT_TRUE(SameHit(actual, expected)) << "ray " << i << " expected face " << expected.face << " hit "
                                               << expected.hit << " got face " << actual.face << " hit " << actual.hit;
    }
    EXPECT_GT(hits, 5000);  // the comparison means something only if most rays hit
}

// The same over the game's own first stage ground (about 100 000 faces): the rays the game casts, ground probes
// from 500 above and bullets along the ground, over the whole play area.
TEST(MeshRay, HierarchyEqualsBruteForceOverTheStageGround) {
    MeshData mesh;
    std::string error;
    ASSERT_TRUE(plat::LoadXFile("data/map/terrain/stage01.x", mesh, error)) << error;
    const MeshRayTree tree(mesh.vertices, mesh.indices);
    std::mt19937 random(777);
    std::uniform_real_distribution<float> across(-1300.0f, 1300.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        const bool probe = i % 2 == 0;
        const Vec3 origin{across(random), probe ? 500.0f : 30.0f + 20.0f * unit(random), across(random)};
        const Vec3 bullet{unit(random) * 15.0f, -1.0f - unit(random), unit(random) * 15.0f};
        const Vec3 direction = probe ? Vec3{0, -1, 0} : bullet;
        const RayHit expected = BruteForce(mesh, origin, direction);
        hits += expected.hit;
        ASSERT_TRUE(SameHit(tree.Intersect(origin, direction), expected)) << "ray " << i;
    }
    EXPECT_GT(hits, 1500);
}

}  // namespace
