#include "engine/resource/ResourceManager.h"

#include "tests/engine/graphics/MeshFixture.h"

#include <gtest/gtest.h>

namespace {

class ResourceManagerTest : public MeshFolderTest {
protected:
    void TearDown() override {
        ResourceManager::GetInstance().Clear();
        MeshFolderTest::TearDown();
    }
    ResourceManager& cache() { return ResourceManager::GetInstance(); }
};

TEST_F(ResourceManagerTest, OnePathGivesOneObject) {
    const std::string mesh = Write("model.x", xfixture::TextFile(xfixture::QuadAndTriangle()));
    const std::string texture = WritePng("image.png", 300, 200, 0xFFFFFFFFu);
    Mesh* first = cache().GetMesh(mesh);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache().GetMesh(mesh), first);
    EXPECT_TRUE(cache().LoadMesh(mesh));
    EXPECT_EQ(cache().GetMesh(mesh), first);
    Texture* image = cache().GetTexture(texture);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cache().GetTexture(texture), image);
    // Cached textures keep the image's own size.
    EXPECT_EQ(image->texture->Width(), 300u);
}

TEST_F(ResourceManagerTest, AFailedLoadIsTriedAgainOnTheNextRequest) {
    const std::string path = Folder() + "late.x";
    EXPECT_EQ(cache().GetMesh(path), nullptr);
    EXPECT_FALSE(cache().LoadMesh(path));
    EXPECT_EQ(cache().GetTexture(Folder() + "late.png"), nullptr);
    Write("late.x", xfixture::TextFile(xfixture::QuadAndTriangle()));
    WritePng("late.png", 2, 2, 0xFFFFFFFFu);
    EXPECT_NE(cache().GetMesh(path), nullptr);
    EXPECT_NE(cache().GetTexture(Folder() + "late.png"), nullptr);
}

TEST_F(ResourceManagerTest, ClearMakesTheNextRequestLoadAgain) {
    const std::string path = Write("model.x", xfixture::TextFile(xfixture::QuadAndTriangle()));
    ASSERT_EQ(cache().GetMesh(path)->faceCount, 3u);
    xfixture::Model changed = xfixture::QuadAndTriangle();
    changed.faces.pop_back();
    changed.faceMaterials.pop_back();
    Write("model.x", xfixture::TextFile(changed));
    EXPECT_EQ(cache().GetMesh(path)->faceCount, 3u);  // still the cached one
    cache().Clear();
    EXPECT_EQ(cache().GetMesh(path)->faceCount, 2u);
}

TEST_F(ResourceManagerTest, PathsAreKeysAsWritten) {
    const std::string path = Write("model.x", xfixture::TextFile(xfixture::QuadAndTriangle()));
    const std::string otherSpelling = Folder() + "MODEL.x";  // found by the case-tolerant file lookup
    Mesh* first = cache().GetMesh(path);
    Mesh* second = cache().GetMesh(otherSpelling);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
}

}  // namespace
