// Culling's two halves: the clip volume's tests of boxes and spheres, and the bounds and chunks a mesh gets at
// load.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/math/Frustum.h"
#include "platform/mesh/GpuMesh.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/platform/mesh/TerrainGrid.h"

namespace {

// A camera at the origin looking along +z, 90 degrees wide and high, seeing from 1 to 100.
plat::Matrix Camera() {
    return plat::MatrixLookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0}) *
        plat::MatrixPerspectiveFovLH(1.5707964f, 1.0f, 1.0f, 100.0f);
}

TEST(FrustumTest, BoxesAndSpheresMeetTheVolumeUnlessWhollyBeyondOnePlane) {
    const plat::Frustum view(Camera());
    const struct {
        const char* what;
        plat::Box box;
        bool meets;
    } boxes[] = {
        {"in front", {{-1, -1, 10}, {1, 1, 12}}, true},
        {"behind the eye", {{-1, -1, -12}, {1, 1, -10}}, false},
        {"past the far plane", {{-1, -1, 101}, {1, 1, 120}}, false},
        {"left of the view", {{-30, -1, 10}, {-12, 1, 11}}, false},
        {"across the left edge", {{-30, -1, 10}, {-9, 1, 11}}, true},
        {"around the eye", {{-5, -5, -5}, {5, 5, 5}}, true},
        {"above the view", {{-1, 30, 10}, {1, 40, 12}}, false},
        {"touching the right edge", {{10, 0, 10}, {11, 1, 11}}, true},
        {"empty", plat::Box::Nothing(), false},
    };
    for (const auto& c : boxes) EXPECT_EQ(view.Meets(c.box), c.meets) << c.what;
    const struct {
        const char* what;
        plat::Sphere sphere;
        bool meets;
    } spheres[] = {
        {"in front", {{0, 0, 50}, 1}, true},
        {"behind, reaching past the eye", {{0, 0, -3}, 5}, true},
        {"behind", {{0, 0, -3}, 1}, false},
        {"beside the edge, reaching over it", {{-12, 0, 10}, 2}, true},
        {"beside the edge", {{-20, 0, 10}, 2}, false},
    };
    for (const auto& c : spheres) EXPECT_EQ(view.Meets(c.sphere), c.meets) << c.what;
}

TEST(FrustumTest, AVolumeInAMeshsOwnSpaceFollowsItsWorldMatrix) {
    // The same box moved 1000 along x by the mesh's world matrix leaves the view.
    const plat::Box box{{-1, -1, 10}, {1, 1, 12}};
    EXPECT_TRUE(plat::Frustum(Camera()).Meets(box));
    EXPECT_FALSE(plat::Frustum(plat::MatrixTranslation(1000, 0, 0) * Camera()).Meets(box));
}

class MeshBoundsTest : public graphics_testing::GraphicsTest {};

TEST_F(MeshBoundsTest, ALargeGroundIsSplitIntoChunksInsideBoundsThatHoldEveryFace) {
    const plat::MeshData ground = terrain::Grid(101, 2.0f);  // 20 000 faces
    const std::unique_ptr<plat::GpuMesh> mesh = plat::GpuMesh::Create(ground);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GE(mesh->ChunkCount(), ground.FaceCount() / plat::GpuMesh::kChunkFaces);
    const plat::Sphere& bounds = mesh->Bounds();
    float nearest = 1e30f;
    for (const plat::MeshVertex& vertex : ground.vertices) {
        const float distance = plat::Length(vertex.position - bounds.centre);
        EXPECT_LE(distance, bounds.radius);
        nearest = std::min(nearest, distance);
    }
    // No face comes nearer the centre than the inner radius, and no vertex is nearer than a face through it.
    EXPECT_GE(mesh->InnerRadius(), 0.0f);
    EXPECT_LE(mesh->InnerRadius(), nearest);
    // A view of a corner of the ground meets some of its chunks, a view away from it none.
    const plat::Matrix corner = plat::MatrixLookAtLH({-90, 40, -90}, {-100, 0, -100}, {0, 1, 0}) *
        plat::MatrixPerspectiveFovLH(0.5f, 1.0f, 1.0f, 60.0f);
    const plat::Matrix away = plat::MatrixLookAtLH({0, 40, 0}, {0, 80, 0.1f}, {0, 1, 0}) *
        plat::MatrixPerspectiveFovLH(0.5f, 1.0f, 1.0f, 30.0f);
    EXPECT_TRUE(mesh->SubsetMeets(0, plat::Frustum(corner)));
    EXPECT_FALSE(mesh->SubsetMeets(0, plat::Frustum(away)));
}

TEST_F(MeshBoundsTest, ASmallMeshIsOneChunk) {
    const std::unique_ptr<plat::GpuMesh> mesh = plat::GpuMesh::Create(terrain::Grid(5, 1.0f));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->ChunkCount(), 1u);
}

}  // namespace
