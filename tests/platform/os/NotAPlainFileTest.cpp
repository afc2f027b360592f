// Something other than a plain file where a data file should be (a damaged copy of data/, a folder named like
// a texture, a named pipe, a socket, a device) is a failed read with a reason in every reader of the platform
// layer, never an exception out of it and never a wait: a pipe without a writer would hold the read for good.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/gfx/Effect.h"
#include "platform/gfx/TextureLoader.h"
#include "platform/mesh/XFile.h"
#include "platform/os/FileSystem.h"
#include "platform/riff/RiffFile.h"
#include "tests/platform/gfx/DeviceFixture.h"
#include "tests/support/ScratchFolder.h"

namespace plat::testing {
namespace {

class NotAPlainFileTest : public DeviceTest {};

// A socket bound at `path`, through `descriptor`.
bool MakeSocket(const std::filesystem::path& path, int& descriptor) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof address.sun_path) return false;
    std::strcpy(address.sun_path, path.c_str());
    descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    return descriptor >= 0 && ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

std::string Upper(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

TEST_F(NotAPlainFileTest, EveryReaderFailsWithTheReason) {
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
             std::FILE* file = OpenFile(path, kAnyFileSize, &error);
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
             return file.Open(path, 4096, kAnyFileSize, &error);
         }},
    };
    // Each kind of thing that is not a plain file puts itself at `path`, or says why it cannot.
    int socket = -1;
    const struct {
        const char* name;
        std::function<bool(const std::filesystem::path& path)> make;
        const char* reason;
    } kinds[] = {
        {"directory", [](const auto& path) { return std::filesystem::create_directories(path); }, "is a directory"},
        {"named pipe", [](const auto& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
         "is a named pipe, not a file"},
        {"socket", [&socket](const auto& path) { return MakeSocket(path, socket); }, "is a socket, not a file"},
        // Endless: read whole, it would fill the memory.
        {"device", [](const auto& path) { return ::symlink("/dev/zero", path.c_str()) == 0; },
         "is a device, not a file"},
    };
    for (const auto& kind : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " as a " + c.name);
            const std::filesystem::path path = folder / c.file;
            ASSERT_TRUE(kind.make(path));
            // Found as given and through the case-tolerant lookup alike.
            for (const std::string& asGiven : {path.string(), (folder / Upper(c.file)).string()}) {
                std::string error;
                bool read = true;
                EXPECT_NO_THROW(read = c.read(asGiven, error));
                EXPECT_FALSE(read);
                EXPECT_NE(error.find(kind.reason), std::string::npos) << error;
            }
            std::filesystem::remove_all(path);
            if (socket >= 0) ::close(std::exchange(socket, -1));
        }
    }
    std::filesystem::remove_all(folder);
}

TEST_F(NotAPlainFileTest, AMissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(ReadWholeFile("data/no/such/file.txt", &error));
    EXPECT_EQ(error, "no such file");
    EXPECT_EQ(LoadTextureFromFile("data/no/such/image.png", true, nullptr, &error), nullptr);
    EXPECT_EQ(error, "no such file");
    EXPECT_EQ(Effect::CreateFromFile(device(), "data/Shader/NoSuchEffect.fx", &error), nullptr);
    EXPECT_EQ(error, "Cannot open the effect file data/Shader/NoSuchEffect.fx: no such file");
}

}  // namespace
}  // namespace plat::testing
