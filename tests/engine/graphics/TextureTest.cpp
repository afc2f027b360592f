// Texture: the image information of the file survives the power-of-two stretch; created textures describe
// their level 0; a second load releases the first.
#include <gtest/gtest.h>

#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/graphics/Texture.h"
#include "tests/platform/gfx/DeviceFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using plat::testing::DeviceTest;

// Writes a fully white, opaque PNG into a scratch folder and returns its path. Neither 300 nor 200
// is a power of two, so a stretched load can be told apart from one that keeps the file's size.
// The last argument is the row stride in bytes, four per pixel.
std::string Write300x200Png() {
    const auto path = (scratch::MakeFolder() / "texture_300x200.png").string();
    std::vector<std::uint8_t> rgba(300 * 200 * 4, 255);
    stbi_write_png(path.c_str(), 300, 200, 4, rgba.data(), 300 * 4);
    return path;
}

class TextureTest : public DeviceTest {};

TEST_F(TextureTest, KeepsTheFilesSizeWhateverTheTextureSize) {
    const std::string path = Write300x200Png();
    Texture texture;
    ASSERT_TRUE(texture.Load(path, true));
    EXPECT_EQ(texture.texture->Width(), 300u);
    EXPECT_EQ(texture.imageInfo.width, 300u);
    EXPECT_EQ(texture.rect.right, 300);
    EXPECT_EQ(texture.rect.bottom, 200);
    EXPECT_EQ(texture.path, path);

    ASSERT_TRUE(texture.Load(path, false));  // the second load replaces the first
    // Loaded with false, each side grows to the next power of two, 300 to 512 and 200 to 256,
    // while imageInfo and rect go on reporting the file's 300x200.
    EXPECT_EQ(texture.texture->Width(), 512u);
    EXPECT_EQ(texture.texture->Height(), 256u);
    EXPECT_EQ(texture.imageInfo.width, 300u);
    EXPECT_EQ(texture.imageInfo.height, 200u);
    EXPECT_EQ(texture.rect.right, 300);
    // The surface must belong to the new texture too, not to the 300 wide one from the first load.
    EXPECT_EQ(texture.surface->Width(), 512u);
}

// A failed load still records the path it was asked for, while the rectangle stays empty.
TEST_F(TextureTest, FailedLoadKeepsThePathAndNoTexture) {
    Texture texture;
    EXPECT_FALSE(texture.Load("data/UI/NoSuchImage.png", true));
    EXPECT_EQ(texture.texture, nullptr);
    EXPECT_EQ(texture.path, "data/UI/NoSuchImage.png");
    EXPECT_EQ(texture.rect.right, 0);
}

TEST_F(TextureTest, CreatedTexturesDescribeTheirOneLevel) {
    Texture texture;
    // No file is involved here, so the size, format and rectangle come from the arguments and the
    // path stays empty.
    ASSERT_TRUE(texture.Create(1280, 720, plat::UsageRenderTarget, plat::Format::A8R8G8B8, plat::Pool::Default));
    EXPECT_EQ(texture.imageInfo.width, 1280u);
    EXPECT_EQ(texture.imageInfo.mipLevels, 1u);
    EXPECT_EQ(texture.imageInfo.format, plat::Format::A8R8G8B8);
    EXPECT_EQ(texture.rect.bottom, 720);
    EXPECT_TRUE(texture.path.empty());
    texture.Release();
    EXPECT_EQ(texture.texture, nullptr);
    EXPECT_EQ(texture.surface, nullptr);
    EXPECT_EQ(texture.imageInfo.width, 0u);
}

}  // namespace
