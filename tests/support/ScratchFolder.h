// A temporary folder for the files one test writes. Its name holds the process id and the test's suite and
// name, so that tests running side by side (CTest runs each test as its own process, and several builds may
// test on one machine at once) never read or delete each other's files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace scratch {

// The folder `<temp>/vordane-<pid>-<suite>-<test>[-<tag>]`, created empty.
inline std::filesystem::path MakeFolder(const std::string& tag = "") {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "vordane-" + std::to_string(::getpid());
    if (test) name += std::string("-") + test->test_suite_name() + "-" + test->name();
    if (!tag.empty()) name += "-" + tag;
    for (char& c : name)
        if (c == '/') c = '_';
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace scratch
