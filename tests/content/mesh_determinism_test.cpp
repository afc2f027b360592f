// The mesh generator is deterministic: two runs into two fresh folders write the same files byte for byte,
// and those are the files the build put into data/.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "mesh_content.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> WrittenFiles(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

fs::path RunMeshgen(const std::string& run) {
  const fs::path root = fs::temp_directory_path() / ("vordane_meshgen_" + run + "_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const std::string command = std::string("\"") + VORDANE_MESHGEN + "\" \"" + root.string() + "\" 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return root;
}

TEST(MeshGenerator, TwoRunsWriteTheSameBytesAsTheBuild) {
  const fs::path a = RunMeshgen("a"), b = RunMeshgen("b");
  const std::set<std::string> files = WrittenFiles(a);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files, WrittenFiles(b));
  for (const std::string& file : files) {
    const std::string bytes = mesh_test::ReadBytes((a / file).string());
    EXPECT_EQ(bytes, mesh_test::ReadBytes((b / file).string())) << file << " differs between runs";
    EXPECT_EQ(bytes, mesh_test::ReadBytes(file)) << file << " in the build's data/ is stale";
  }
  fs::remove_all(a);
  fs::remove_all(b);
}

}  // namespace
