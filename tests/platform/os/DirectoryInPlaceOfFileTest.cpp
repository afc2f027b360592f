// A directory where a data file should be (a damaged copy of data/, a folder named like a texture) is a failed
// read with a reason in every reader of the platform layer, never an exception out of it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/gfx/Effect.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/mesh/XFile.h"
#include "platform/os/FileSystem.h"
#include "platform/riff/RiffFile.h"
#include "tests/platform/gfx/DeviceFixture.h"
#include "tests/support/ScratchFolder.h"

namespace plat::testing {
namespace {

// Checks how the platform layer's readers answer when a path holds a directory, or nothing at all,
// where a file should be. One table wraps each reader in a common signature of path in, success
// out and error text filled, so a single loop can create the directory, call the reader and judge
// its answer. The other test tries three of the readers on paths that do not exist and compares
// the exact text. Both run on DeviceTest's fixture because loading an effect takes its graphics
// device.
class DirectoryInPlaceOfFileTest : public DeviceTest {};

// The cast to unsigned char matters because toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Upper(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

TEST_F(DirectoryInPlaceOfFileTest, EveryReaderFailsWithTheReason) {
    const std::filesystem::path folder = scratch::MakeFolder();
    // Each reader fills `error` and answers whether it read the file.
    using Reader = std::function<bool(const std::string& path, std::string& error)>;
    const struct {
        const char* name;
        const char* file;
        Reader read;
    } cases[] = {
        {"whole file", "toon2.txt",
         [](const std::string& path, std::string& error) { return ReadWholeFile(path, &error).has_value(); }},
        {"stdio open", "table.csv",
         [](const std::string& path, std::string& error) {
             // An open that unexpectedly succeeds is closed again here, so the failing case leaks
             // no handle into the later ones.
             std::FILE* file = OpenFile(path, "rb", &error);
             if (file) std::fclose(file);
             return file != nullptr;
         }},
        {"mesh", "jeep.x",
         [](const std::string& path, std::string& error) {
             MeshData mesh;
             return LoadXFile(path, mesh, error);
         }},
        {"PNG texture", "toon2.png",
         [](const std::string& path, std::string& error) {
             return LoadTextureFromFile(path, true, nullptr, &error) != nullptr;
         }},
        {"DDS texture", "sky.dds",
         [](const std::string& path, std::string& error) {
             return LoadTextureFromFile(path, false, nullptr, &error) != nullptr;
         }},
        {"cube texture", "CubeDesert02.dds",
         [](const std::string& path, std::string& error) {
             return LoadCubeTextureFromFile(path, nullptr, &error) != nullptr;
         }},
        {"effect file", "ShockBlur.fx",
         [this](const std::string& path, std::string& error) {
             return Effect::CreateFromFile(device(), path, &error) != nullptr;
         }},
        {"RIFF file", "shot.wav",
         [](const std::string& path, std::string& error) {
             RiffFile file;
             return file.Open(path, 4096, &error);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder / c.file;
        // The directory takes the data file's own name, so "jeep.x" exists but cannot be read as a
        // file. The second spelling, "JEEP.X", has to be matched to it first on a case-sensitive
        // file system.
        std::filesystem::create_directories(path);
        // Found as given and through the case-tolerant lookup alike.
        for (const std::string& asGiven : {path.string(), (folder / Upper(c.file)).string()}) {
            std::string error;
            // Starts as true so that a reader which throws before the assignment also fails the
            // check below, and a false can only come from the reader.
            bool read = true;
            EXPECT_NO_THROW(read = c.read(asGiven, error));
            EXPECT_FALSE(read);
            EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
        }
    }
    std::filesystem::remove_all(folder);
}

TEST_F(DirectoryInPlaceOfFileTest, AMissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(ReadWholeFile("data/no/such/file.txt", &error));
    EXPECT_EQ(error, "no such file");
    EXPECT_EQ(LoadTextureFromFile("data/no/such/image.png", true, nullptr, &error), nullptr);
    EXPECT_EQ(error, "no such file");
    // The effect loader puts its own sentence and the path in front of the reason, whereas the two
    // readers above hand back the bare reason.
    EXPECT_EQ(Effect::CreateFromFile(device(), "data/Shader/NoSuchEffect.fx", &error), nullptr);
    EXPECT_EQ(error, "Cannot open the effect file data/Shader/NoSuchEffect.fx: no such file");
}

}  // namespace
}  // namespace plat::testing
