// The media generator writes byte-identical files on every run: two runs into two fresh folders are compared.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, with no line-end translation to hide a
// difference.
std::vector<char> ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Paths are relative to the root so that lists from two folders can be compared, and sorted
// because directory iteration has no fixed order.
std::vector<fs::path> FilesBelow(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  std::sort(files.begin(), files.end());
  return files;
}

fs::path RunGenerator(const std::string& name) {
  const fs::path root = fs::temp_directory_path() / ("vordane_media_" + name + "_" + std::to_string(::getpid()));
  // Process ids are reused, so a folder left by an earlier run could add stale files to the
  // listing.
  fs::remove_all(root);
  fs::create_directories(root);
  const std::string command = std::string("\"") + VORDANE_MEDIAGEN + "\" \"" + root.string() + "\"";
  // ASSERT_EQ cannot be used in a function that returns a value, so a failed run is recorded and
  // the test goes on.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return root;
}

TEST(MediaGenerator, TwoRunsWriteIdenticalBytes) {
  const fs::path first = RunGenerator("first");
  const fs::path second = RunGenerator("second");
  const std::vector<fs::path> files = FilesBelow(first);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files, FilesBelow(second));
  for (const fs::path& file : files) EXPECT_TRUE(ReadAll(first / file) == ReadAll(second / file)) << file;
  // What the build installed into data/ is what the generator writes.
  for (const fs::path& file : files) EXPECT_TRUE(ReadAll(first / file) == ReadAll(file)) << file;
  fs::remove_all(first);
  fs::remove_all(second);
}

}  // namespace
