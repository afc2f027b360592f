// The content generators are deterministic: two runs into two fresh folders write the same files byte for
// byte, and those are the files the build put into data/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "MeshContent.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

struct Generator {
    const char* name;
    const char* executable;
};

void PrintTo(const Generator& generator, std::ostream* out) { *out << generator.name; }

std::set<std::string> WrittenFiles(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

// Runs the generator into a fresh scratch folder named after the test and the run.
fs::path RunInto(const Generator& generator, const std::string& run) {
    const fs::path root = scratch::MakeFolder(run);
    const std::string command = std::string("\"") + generator.executable + "\" \"" + root.string() + "\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return root;
}

class GeneratorDeterminism : public testing::TestWithParam<Generator> {};

TEST_P(GeneratorDeterminism, TwoRunsWriteTheSameBytesAsTheBuild) {
    const fs::path a = RunInto(GetParam(), "a"), b = RunInto(GetParam(), "b");
    const std::set<std::string> files = WrittenFiles(a);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files, WrittenFiles(b));
    for (const std::string& file : files) {
        const std::string bytes = mesh_test::ReadBytes((a / file).string());
        EXPECT_TRUE(bytes == mesh_test::ReadBytes((b / file).string())) << file << " differs between runs";
        EXPECT_TRUE(bytes == mesh_test::ReadBytes(file)) << file << " in the build's data/ is stale";
    }
    fs::remove_all(a);
    fs::remove_all(b);
}

INSTANTIATE_TEST_SUITE_P(Generators, GeneratorDeterminism,
                         testing::Values(Generator{"media", VORDANE_MEDIAGEN}, Generator{"mesh", VORDANE_MESHGEN}),
                         [](const testing::TestParamInfo<Generator>& info) { return std::string(info.param.name); });

}  // namespace
