/*
 * Exercises the resource cache through real files in a scratch folder: models and images are
 * written, requested by path, and the returned pointers, face counts and log lines are compared.
 * Because the cache is one process-wide object, what a test loads stays in it until the fixture
 * clears it. The tests pin down when a request reuses an object, when it reads the disk again, and
 * what a failed load leaves behind.
 */
#include "engine/resource/ResourceManager.h"

#include "tests/engine/graphics/MeshFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

class ResourceManagerTest : public MeshFolderTest {
protected:
    // The cache is emptied before the base fixture removes the folder and shuts down its own
    // set-up, so no mesh or texture loaded here outlives the test that made it.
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
    // Loading a path that is already cached succeeds without replacing the object, so pointers
    // handed out earlier stay valid.
    EXPECT_TRUE(cache().LoadMesh(mesh));
    EXPECT_EQ(cache().GetMesh(mesh), first);
    Texture* image = cache().GetTexture(texture);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cache().GetTexture(texture), image);
    // Cached textures keep the image's own size.
    EXPECT_EQ(image->texture->Width(), 300u);
}

// A failure must not be stored as a null entry: the same paths fail first, then succeed once the
// files exist, with no Clear in between.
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
    // The count is in triangles: the quad gives two and the triangle one, 3 in total. Dropping the
    // last face below leaves the quad alone, hence 2 after the reload.
    ASSERT_EQ(cache().GetMesh(path)->faceCount, 3u);
    xfixture::Model changed = xfixture::QuadAndTriangle();
    changed.faces.pop_back();
    // One material index belongs to each face, so both lists shrink together.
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
    // Two spellings of one file give two objects, since the cache compares the path text and not
    // the file it leads to.
    EXPECT_NE(first, second);
}

// Each failed path is said once, with its reason, however often the game asks for it; the rest are counted.
TEST_F(ResourceManagerTest, AFailedLoadWarnsOncePerPathWithItsReason) {
    std::filesystem::create_directories(folder_ / "folder.x");
    std::filesystem::create_directories(folder_ / "folder.png");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
    // loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((folder_ / "pipe.x").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder_ / "pipe.png").c_str(), 0600), 0);
    // Far larger than any real one, and sparse.
    constexpr std::uint64_t kHuge = std::uint64_t{1} << 30;
    // The valid content stays at the front and the file grows to 2^30 = 1073741824 bytes, the
    // number the expected reason quotes.
    std::filesystem::resize_file(Write("huge.x", xfixture::TextFile(xfixture::QuadAndTriangle())), kHuge);
    std::filesystem::resize_file(WritePng("huge.png", 2, 2, 0xFFFFFFFFu), kHuge);
    const struct {
        const char* name;
        std::string path;
        bool mesh;  // else a texture
        const char* reason;
    } cases[] = {
        {"missing mesh", Folder() + "missing.x", true, "no such file"},
        {"directory as a mesh", Folder() + "folder.x", true, "is a directory"},
        {"named pipe as a mesh", Folder() + "pipe.x", true, "is a named pipe"},
        {"oversized mesh", Folder() + "huge.x", true, "is 1073741824 bytes long"},
        {"malformed mesh", Write("broken.x", "xof 0303txt 0032\n}\n"), true, "unexpected token in top level"},
        {"missing texture", Folder() + "missing.png", false, "no such file"},
        {"directory as a texture", Folder() + "folder.png", false, "is a directory"},
        {"named pipe as a texture", Folder() + "pipe.png", false, "is a named pipe"},
        {"oversized texture", Folder() + "huge.png", false, "is 1073741824 bytes long"},
        {"not an image", Write("junk.png", "not an image"), false, ": "},
    };
    // Capture starts after the files are written and before the first request, so it sees both
    // rounds.
    const logcapture::LogCapture log;
    for (int request = 0; request < 2; ++request) {
        for (const auto& c : cases) {
            if (c.mesh) {
                EXPECT_EQ(cache().GetMesh(c.path), nullptr) << c.name;
            } else {
                EXPECT_EQ(cache().GetTexture(c.path), nullptr) << c.name;
            }
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = log.Containing(c.path);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, plat::LogLevel::Warning);
        EXPECT_EQ(lines[0].tag, "engine");
        const std::string expected =
            std::string(c.mesh ? "cannot load the mesh " : "cannot load the texture ") + c.path;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(lines[0].text.rfind(expected + ": ", 0), 0u) << lines[0].text;
        // The search begins after the path, so a word in the file name cannot pass for the reason.
        EXPECT_NE(lines[0].text.find(c.reason, expected.size()), std::string::npos) << lines[0].text;
        EXPECT_EQ(plat::LogOnceCount(c.path), 2u) << "the second request is counted, not written";
    }
}

}  // namespace
