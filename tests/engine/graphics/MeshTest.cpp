/*
 * Writes small .x models into a scratch folder, loads them through Mesh and checks the public
 * fields that result. The same quad-and-triangle model serves throughout, as text, as binary, and
 * with or without its texture file beside it. Since textures are looked up in the model's own
 * folder, a PNG has to be written before Load is called. The last test reuses one Mesh for a
 * failed load, a good load and a release.
 */
#include "engine/graphics/Mesh.h"

#include "tests/engine/graphics/MeshFixture.h"

#include <gtest/gtest.h>

namespace {

class MeshTest : public MeshFolderTest {};

TEST_F(MeshTest, LoadsSubsetsMaterialsTexturesFromItsFolderAndTriangles) {
    // Must exist before the load below.
    WritePng("ground.png", 4, 4, 0xFF00FF00u);
    const std::string path = Write("model.x", xfixture::TextFile(xfixture::QuadAndTriangle()));
    Mesh mesh;
    ASSERT_TRUE(mesh.Load(path));
    EXPECT_EQ(mesh.name, "model.x");
    EXPECT_EQ(mesh.materialCount, 2u);
    // The quad splits into two triangles and the third face is the triangle itself; the vertices
    // are 4 + 3 = 7.
    EXPECT_EQ(mesh.faceCount, 3u);
    EXPECT_EQ(mesh.vertexCount, 7u);
    ASSERT_EQ(mesh.textures.size(), 2u);
    ASSERT_NE(mesh.textures[0].texture, nullptr);
    EXPECT_EQ(mesh.textures[0].path, Folder() + "ground.png");
    // A subset without a texture still has its slot, so textures and materials share their
    // indices.
    EXPECT_EQ(mesh.textures[1].texture, nullptr);
    // The ambient colour must equal the diffuse one in every material.
    for (const plat::MeshMaterial& material : mesh.materials) {
        EXPECT_EQ(material.ambient.r, material.diffuse.r);
        EXPECT_EQ(material.ambient.g, material.diffuse.g);
        EXPECT_EQ(material.ambient.b, material.diffuse.b);
        EXPECT_EQ(material.ambient.a, material.diffuse.a);
    }
    // The quad (0, 1, 2, 3) became the fan (0, 1, 2), (0, 2, 3); the triangle follows.
    ASSERT_EQ(mesh.triangles.size(), 3u);
    // Triangle 1 is the fan's (0, 2, 3), so its vertices 1 and 2 are the quad's corners 2 and 3.
    EXPECT_EQ(mesh.triangles[1].vertex[1].position, (plat::Vec3{1, 0, 1}));
    EXPECT_EQ(mesh.triangles[1].vertex[2].position, (plat::Vec3{1, 0, 0}));
    EXPECT_EQ(mesh.triangles[2].vertex[0].position, (plat::Vec3{2, 0, 0}));
    EXPECT_EQ(mesh.triangles[2].vertex[2].uv, (plat::Vec2{1, 1}));
    // The face a ray reports indexes the triangle array.
    const plat::RayHit hit = plat::IntersectMesh(mesh.mesh.get(), {2.2f, 5.0f, 0.2f}, {0, -1, 0});
    // The ray drops from y = 5 at x = 2.2, past the quad and onto the triangle that starts at (2,
    // 0, 0), which is entry 2.
    ASSERT_TRUE(hit.hit);
    EXPECT_EQ(hit.face, 2u);
}

TEST_F(MeshTest, BinaryAndTextFormsGiveTheSameTriangles) {
    const xfixture::Model model = xfixture::QuadAndTriangle();
    Mesh text, binary;
    ASSERT_TRUE(text.Load(Write("text.x", xfixture::TextFile(model))));
    ASSERT_TRUE(binary.Load(Write("binary.x", xfixture::BinaryFile(model, false))));
    ASSERT_EQ(text.triangles.size(), binary.triangles.size());
    for (std::size_t f = 0; f < text.triangles.size(); ++f) {
        for (int k = 0; k < 3; ++k) {
            const plat::MeshVertex& a = text.triangles[f].vertex[k];
            const plat::MeshVertex& b = binary.triangles[f].vertex[k];
            // Compared exactly: both forms must yield the same floats, not just close ones.
            EXPECT_TRUE(a.position == b.position && a.normal == b.normal && a.uv == b.uv) << f << "/" << k;
        }
    }
}

TEST_F(MeshTest, MissingTextureLeavesItsSubsetEmptyAndTheMeshLoads) {
    Mesh mesh;
    // No ground.png is written here, unlike in the first test.
    ASSERT_TRUE(mesh.Load(Write("model.x", xfixture::TextFile(xfixture::QuadAndTriangle()))));
    EXPECT_EQ(mesh.textures[0].texture, nullptr);
}

TEST_F(MeshTest, FailedLoadKeepsTheNameAndReleaseEmpties) {
    Mesh mesh;
    EXPECT_FALSE(mesh.Load(Folder() + "missing.x"));
    EXPECT_EQ(mesh.name, "missing.x");
    EXPECT_EQ(mesh.mesh, nullptr);

    // The object that failed to load is used again without a Release in between.
    ASSERT_TRUE(mesh.Load(Write("model.x", xfixture::TextFile(xfixture::QuadAndTriangle()))));
    mesh.Release();
    EXPECT_EQ(mesh.mesh, nullptr);
    EXPECT_EQ(mesh.materialCount, 0u);
    EXPECT_TRUE(mesh.triangles.empty());
    EXPECT_TRUE(mesh.textures.empty());
    EXPECT_TRUE(mesh.name.empty());
}

}  // namespace
